// The functions of libsoup 3 that the run time calls. No header of libsoup 3 is at hand, so each
// type is written here, with the library's types as opaque records.
#pragma once

#include <gio/gio.h>

#include "base/runtime_library.h"

namespace vell {

struct Soup3Session;
struct Soup3Message;
struct Soup3Auth;
struct Soup3MessageHeaders;

using Soup3HeadersCallback = void (*)(const char* name, const char* value, gpointer data);

// The values of libsoup 3's enumerations that the run time passes or reads.
inline constexpr guint kSoup3NoRedirect = 1 << 1;

struct Soup3Functions : LibraryFunctions {
  using LibraryFunctions::LibraryFunctions;

  LibraryFunction<void(Soup3Auth*, const char* user, const char* password)> authAuthenticate{
      *this, "soup_auth_authenticate"};
  LibraryFunction<const char*(Soup3Auth*)> authGetRealm{*this, "soup_auth_get_realm"};
  LibraryFunction<Soup3Session*(const char* firstProperty, ...)> sessionNewWithOptions{
      *this, "soup_session_new_with_options"};
  LibraryFunction<GBytes*(Soup3Session*, Soup3Message*, GCancellable*, GError**)>
      sessionSendAndRead{*this, "soup_session_send_and_read"};
  LibraryFunction<void(Soup3Session*, Soup3Message*, int priority, GCancellable*,
                       GAsyncReadyCallback, gpointer)>
      sessionSendAsync{*this, "soup_session_send_async"};
  LibraryFunction<GInputStream*(Soup3Session*, GAsyncResult*, GError**)> sessionSendFinish{
      *this, "soup_session_send_finish"};
  LibraryFunction<Soup3Message*(const char* method, const char* uri)> messageNew{
      *this, "soup_message_new"};
  LibraryFunction<void(Soup3MessageHeaders*, const char* name, const char* value)> headersAppend{
      *this, "soup_message_headers_append"};
  LibraryFunction<void(Soup3MessageHeaders*, const char* name)> headersRemove{
      *this, "soup_message_headers_remove"};
  LibraryFunction<void(Soup3MessageHeaders*, Soup3HeadersCallback, gpointer)> headersForeach{
      *this, "soup_message_headers_foreach"};
  LibraryFunction<guint(Soup3Message*)> messageGetFlags{*this, "soup_message_get_flags"};
  LibraryFunction<const char*(Soup3MessageHeaders*, const char* name)> headersGetOne{
      *this, "soup_message_headers_get_one"};
  LibraryFunction<Soup3MessageHeaders*(Soup3Message*)> messageGetRequestHeaders{
      *this, "soup_message_get_request_headers"};
  LibraryFunction<Soup3MessageHeaders*(Soup3Message*)> messageGetResponseHeaders{
      *this, "soup_message_get_response_headers"};
  LibraryFunction<void(Soup3MessageHeaders*, const char* type, GHashTable* parameters)>
      headersSetContentType{*this, "soup_message_headers_set_content_type"};
  LibraryFunction<guint(Soup3Message*)> messageGetStatus{*this, "soup_message_get_status"};
  LibraryFunction<const char*(Soup3Message*)> messageGetMethod{*this, "soup_message_get_method"};
  LibraryFunction<GUri*(Soup3Message*)> messageGetUri{*this, "soup_message_get_uri"};
  LibraryFunction<void(Soup3Message*, guint)> messageSetFlags{*this, "soup_message_set_flags"};
  LibraryFunction<void(Soup3Message*, const char* type, GInputStream*, gssize length)>
      messageSetRequestBody{*this, "soup_message_set_request_body"};
};

// Every function is there once LoadLibSoup3 has succeeded.
const Soup3Functions& Soup3();

}  // namespace vell
