/*
 * Counts the characters of a UTF-8 text and cuts it after the first shown_ of them.
 */
#include "platform/text/TypeWriter.h"

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string TypeWriter::WithLineBreaks(std::string s) {
    for (std::size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1)) s.replace(at, 2, "\n");
    return s;
}

void TypeWriter::Reset(std::string whole) {
    whole_ = WithLineBreaks(std::move(whole));
    total_ = 0;
    for (char c : whole_)
        if (!Continuation(c)) ++total_;
    shown_ = 0;
}

void TypeWriter::ShowUpTo(int chars) { shown_ = chars < 0 ? 0 : chars < total_ ? chars : total_; }

// For "中a" (3 + 1 bytes, total 2), one shown character gives i = 3.
std::string TypeWriter::shownText() const {
    std::size_t i = 0;
    for (int c = 0; c < shown_ && i < whole_.size(); ++c) {
        ++i;
        while (i < whole_.size() && Continuation(whole_[i])) ++i;
    }
    return whole_.substr(0, i);
}
