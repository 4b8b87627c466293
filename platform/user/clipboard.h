// The device clipboard: one text shared by every edit control of every process.
#pragma once

#include <string>
#include <string_view>

namespace ce {

class Clipboard {
  public:
    bool hasText() const { return hasText_; }
    const std::u16string& text() const { return text_; }
    void setText(std::u16string_view text);
    void clear();

  private:
    std::u16string text_;
    bool hasText_ = false;
};

} // namespace ce
