// The pixels of the bar's five button glyphs and of the two eye images, one character a
// pixel, row 0 at the top: what the resource bitmaps hold and what the screen shows.
#pragma once

namespace tandemo::test {

// By zone of the bar, 1 to 5, with their bitmaps. "." the transparent key colour,
// X RGB(4, 4, 4), o the body grey RGB(192, 192, 192), + RGB(134, 134, 134).
inline constexpr int kGlyphBitmapIds[5] = {131, 132, 135, 133, 134};
inline constexpr const char* kGlyphRows[5][12] = {
    {".............", ".....XXX.....", "....XoooX....", "...XoooooX...", "..XoooooooX..",
     ".XoooooooooX.", "XoooooooooooX", "XXXoooooooXXX", "..XoooooooX..", "..XoooooooX..",
     "..XXXXXXXXX..", "............."},
    {".............", "..XXXXXXXXX..", "..XoooooooX..", "..XoooooooX..", "XXXoooooooXXX",
     "XoooooooooooX", ".XoooooooooX.", "..XoooooooX..", "...XoooooX...", "....XoooX....",
     ".....XXX.....", "............."},
    {".............", ".....XXXXX...", "XX.XXoooooX..", "XoXooooooooX.", "XooooooooooX.",
     "XoooooooooooX", "XoooooooX+ooX", "XooooooXX+ooX", "XooooooX.X+oX", "XoooooooX.XX.",
     ".XXXXXXXX....", "............."},
    {".............", ".............", ".............", "XXXXXXXXXXXXX", "XoooooooooooX",
     "XoooooooooooX", "XoooooooooooX", "XoooooooooooX", "XXXXXXXXXXXXX", ".............",
     ".............", "............."},
    {".............", "...XXXXXXX...", ".XXoooooooXX.", "XoooooooooooX", "XXXoooooooXXX",
     "..XoooooooX..", "..XoooooooX..", "XXXoooooooXXX", "XoooooooooooX", ".XXoooooooXX.",
     "...XXXXXXX...", "............."},
};

// Bitmap 112. N RGB(0, 0, 128), X RGB(4, 4, 4), W white, O RGB(204, 204, 102),
// G RGB(192, 192, 192), M RGB(134, 134, 134), B RGB(0, 0, 255).
inline constexpr const char* kOpenEyeRows[16] = {
    "NXXXXXXXXXXXXXXN", "XWWWWWWWWWWWWWWX", "XWOOOOOOOOOOOOWX", "XWOOOOOOOOOOOOWX",
    "XWOOXGGGGGMXOOWX", "XWOXGXXXXXXGXOWX", "XWXXXXNNNWXXMXWX", "XWXXWBNNNWNWXMWX",
    "XWXWWBNNNNNWWXWX", "XWOXWGBNNNGWXXWX", "XWOOXWGBBGWXOOWX", "XWOOOXGWWGXOOOWX",
    "XWOOOOXXXXOOOOWX", "XWOOOOOOOOOOOOWX", "XWWWWWWWWWWWWWWX", "NXXXXXXXXXXXXXXN",
};

// Bitmap 111. As the open eye, and L RGB(221, 221, 221), P RGB(153, 255, 153),
// D RGB(51, 153, 102).
inline constexpr const char* kClosedEyeRows[16] = {
    "NXXXXXXXXXXXXXXN", "XWWWWWWWWWWWWWWX", "XWOOOOOOOOOOOOWX", "XWOOOXXXXXXOOOWX",
    "XWOOXLLLLLLXOOWX", "XWOXLPPPPPPLXOWX", "XWXLPPPPPPPPLXWX", "XWXLPPPPPPPPLXWX",
    "XWXNDPPPPPPDNXWX", "XWOXNDDDDDDNXXWX", "XWOXXNNNNNNXXOWX", "XWOOXXXXXXXXOOWX",
    "XWOOOOXXXXOOOOWX", "XWOOOOOOOOOOOOWX", "XWWWWWWWWWWWWWWX", "NXXXXXXXXXXXXXXN",
};

} // namespace tandemo::test
