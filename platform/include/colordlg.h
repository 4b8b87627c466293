// Control identifiers of the colour chooser (ChooseColorW), for hooks and tests.
#pragma once

#define COLOR_HUESCROLL 700 // the hue scale of the full-open part
#define COLOR_SATSCROLL 701 // the saturation scale
#define COLOR_LUMSCROLL 702 // the luminosity bar beside the colour picture
#define COLOR_HUE       703 // edits: hue, saturation, luminosity (0-240)
#define COLOR_SAT       704
#define COLOR_LUM       705
#define COLOR_RED       706 // edits: red, green, blue (0-255)
#define COLOR_GREEN     707
#define COLOR_BLUE      708
#define COLOR_CURRENT   709 // the sample of the current colour
#define COLOR_RAINBOW   710 // the colour picture: hue across, saturation up
#define COLOR_SAVE      711
#define COLOR_ADD       712 // "Add to Custom Colors"
#define COLOR_SOLID     713
#define COLOR_TUNE      714
#define COLOR_SCHEMES   715
#define COLOR_ELEMENT   716
#define COLOR_SAMPLES   717
#define COLOR_PALETTE   718
#define COLOR_MIX       719 // "Define Custom Colors"
#define COLOR_BOX1      720 // the basic colours
#define COLOR_CUSTOM1   721 // the custom colours

// The labels of the six edits.
#define COLOR_HUEACCEL   723
#define COLOR_SATACCEL   724
#define COLOR_LUMACCEL   725
#define COLOR_REDACCEL   726
#define COLOR_GREENACCEL 727
#define COLOR_BLUEACCEL  728

#define COLOR_SOLID_LEFT  730
#define COLOR_SOLID_RIGHT 731

#define NUM_BASIC_COLORS  48
#define NUM_CUSTOM_COLORS 16
