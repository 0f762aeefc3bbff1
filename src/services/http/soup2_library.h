// The functions of libsoup 2.4 that the run time calls, with their types from its own headers. Only
// the files that work with libsoup 2.4 include this; none of them sees libsoup 3.
#pragma once

#include <libsoup/soup.h>

#include "base/runtime_library.h"

namespace vell {

// The session constructors of an older shape are deprecated, but the ones that replace them came
// later than some systems' libsoup 2.4.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
struct Soup2Functions : LibraryFunctions {
  using LibraryFunctions::LibraryFunctions;

  VELL_DECLARED_FUNCTION(soup_session_async_new)
  // Written out, since the attribute that marks the end of their lists does not travel.
  LibraryFunction<SoupSession*(const char* property, ...)> soup_session_async_new_with_options{
      *this, "soup_session_async_new_with_options"};
  VELL_DECLARED_FUNCTION(soup_session_sync_new)
  LibraryFunction<SoupSession*(const char* property, ...)> soup_session_sync_new_with_options{
      *this, "soup_session_sync_new_with_options"};
  VELL_DECLARED_FUNCTION(soup_session_abort)
  VELL_DECLARED_FUNCTION(soup_session_cancel_message)
  VELL_DECLARED_FUNCTION(soup_session_add_feature_by_type)
  VELL_DECLARED_FUNCTION(soup_content_decoder_get_type)
  VELL_DECLARED_FUNCTION(soup_session_queue_message)
  VELL_DECLARED_FUNCTION(soup_session_send_message)
  VELL_DECLARED_FUNCTION(soup_uri_to_string)
  VELL_DECLARED_FUNCTION(soup_message_get_uri)
  VELL_DECLARED_FUNCTION(soup_message_new)
  VELL_DECLARED_FUNCTION(soup_message_get_flags)
  VELL_DECLARED_FUNCTION(soup_message_set_flags)
  VELL_DECLARED_FUNCTION(soup_message_set_request)
  VELL_DECLARED_FUNCTION(soup_message_headers_get_one)
  VELL_DECLARED_FUNCTION(soup_message_headers_append)
  VELL_DECLARED_FUNCTION(soup_message_headers_remove)
  VELL_DECLARED_FUNCTION(soup_message_body_append)
  VELL_DECLARED_FUNCTION(soup_message_body_set_accumulate)
  VELL_DECLARED_FUNCTION(soup_message_headers_iter_init)
  VELL_DECLARED_FUNCTION(soup_message_headers_iter_next)
  VELL_DECLARED_FUNCTION(soup_auth_get_realm)
  VELL_DECLARED_FUNCTION(soup_auth_authenticate)
};
#pragma GCC diagnostic pop

// Every function is there once LoadLibSoup2 has succeeded.
const Soup2Functions& Soup2();

}  // namespace vell
