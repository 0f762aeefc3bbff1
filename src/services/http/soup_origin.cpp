#include <glib.h>

#include <optional>
#include <string>
#include <string_view>

#include "services/http/soup_exchange.h"

namespace vell {
namespace {

int DefaultPort(const std::string& scheme) {
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return -1;
}

struct Origin {
  std::string scheme;
  std::string host;
  int port;
};

std::optional<Origin> OriginOf(const std::string& url) {
  // Only the host is decoded: the rest may hold escapes of bytes that are no text, which are the
  // server's own affair.
  GUri* uri =
      g_uri_parse(url.c_str(), GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED), nullptr);
  if (!uri) return std::nullopt;
  const char* scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  std::optional<Origin> origin;
  if (scheme && host) {
    char* lowerScheme = g_ascii_strdown(scheme, -1);
    char* lowerHost = g_ascii_strdown(host, -1);
    int port = g_uri_get_port(uri);
    if (port < 0) port = DefaultPort(lowerScheme);
    origin = Origin{lowerScheme, lowerHost, port};
    g_free(lowerScheme);
    g_free(lowerHost);
  }
  g_uri_unref(uri);
  return origin;
}

}  // namespace

bool SameOrigin(const std::string& first, const std::string& second) {
  const std::optional<Origin> one = OriginOf(first);
  const std::optional<Origin> other = OriginOf(second);
  return one && other && one->scheme == other->scheme && one->host == other->host &&
         one->port == other->port;
}

bool MayAnswerChallengeFrom(const std::string& asked, const std::string& challenger) {
  const std::optional<Origin> home = OriginOf(asked);
  const std::optional<Origin> other = OriginOf(challenger);
  if (!home || !other || home->host != other->host) return false;
  if (home->scheme == other->scheme) return home->port == other->port;
  return home->scheme == "http" && other->scheme == "https";
}

// Read as text rather than parsed, since the URLs that messages show are often those that do not
// parse.
std::string URLWithoutPassword(std::string_view url) {
  constexpr std::string_view kSchemeEnd = "://";
  const size_t scheme = url.find(kSchemeEnd);
  if (scheme == std::string_view::npos) return std::string(url);
  const size_t start = scheme + kSchemeEnd.size();
  const std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
  const size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  const size_t colon = authority.substr(0, at).find(':');
  if (colon == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, start + colon)).append(url.substr(start + at));
}

}  // namespace vell
