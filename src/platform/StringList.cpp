/*
 * Holds lines of text and runs the change callback after each edit, once the new lines are in
 * place, so the callback can read them.
 */
#include "platform/StringList.h"

#include "platform/DatabaseError.h"

TStringList& TStringList::operator=(const TStringList& other) {
  // Assigning a list to itself is no change and fires no callback; otherwise the target keeps its
  // own callback.
  if (this != &other) {
    lines_ = other.lines_;
    Changed();
  }
  return *this;
}

void TStringList::Clear() {
  lines_.clear();
  Changed();
}

void TStringList::Add(std::string line) {
  lines_.push_back(std::move(line));
  Changed();
}

const std::string& TStringList::operator[](int index) const {
  if (index < 0 || index >= Count()) throw EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
  return lines_[size_t(index)];
}

std::string TStringList::Text() const {
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i];
  }
  return text;
}

// "a\r\nb\n" gives the two lines "a" and "b": a closing line break adds no empty line, while
// "\n\n" gives two. The callback runs once for the whole text.
void TStringList::SetText(std::string_view text) {
  lines_.clear();
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  Changed();
}

void TStringList::Changed() {
  if (onChange_) onChange_();
}
