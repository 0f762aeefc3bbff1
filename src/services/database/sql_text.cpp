#include "services/database/sql_text.h"

namespace vell {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

}  // namespace

std::optional<std::string> BracketedName(std::string_view name) {
  if (name.find(']') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  return "[" + std::string(name) + "]";
}

std::optional<std::string> QualifiedName(std::string_view name) {
  std::string written;
  for (size_t start = 0;;) {
    const size_t dot = name.find('.', start);
    const std::optional<std::string> part = BracketedName(name.substr(start, dot - start));
    if (!part) return std::nullopt;
    written += *part;
    if (dot == std::string_view::npos) return written;
    written += '.';
    start = dot + 1;
  }
}

std::string QuotedLiteral(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

bool IsDecimalNumber(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const size_t digits = at;
  at = SkipDigits(text, at);
  bool any = at > digits;
  if (at < text.size() && text[at] == '.') {
    const size_t fraction = ++at;
    at = SkipDigits(text, at);
    any = any || at > fraction;
  }
  if (!any) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const size_t exponent = at;
    at = SkipDigits(text, at);
    if (at == exponent) return false;
  }
  return at == text.size();
}

}  // namespace vell
