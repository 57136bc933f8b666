#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Lines of text, such as the SQL of a query. An owner can watch for changes
// (a query closes itself when its SQL changes); copies carry the lines only.
class TStringList {
 public:
  TStringList() = default;
  TStringList(const TStringList& other) : lines_(other.lines_) {}
  TStringList& operator=(const TStringList& other);

  void Clear();
  void Add(std::string line);
  int Count() const { return int(lines_.size()); }
  const std::string& operator[](int index) const;
  const std::vector<std::string>& Lines() const { return lines_; }

  // The lines joined by "\n" (no closing line break).
  std::string Text() const;
  // Replaces the lines by those of text, split at "\n" (a "\r" before it is dropped).
  void SetText(std::string_view text);

  void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

 private:
  void Changed();

  std::vector<std::string> lines_;
  std::function<void()> onChange_;
};
