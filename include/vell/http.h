// The HTTP clients: the classic "URLConnection" and the newer "Vell.Net.HTTPSocket", with
// "Vell.Net.SSLSettings", the settings of a TLS connection.
//
// Both run their requests over a libsoup that the library opens when the first client is made:
// libsoup 3 for a URLConnection when it is installed, else libsoup 2.4, which an HTTPSocket always
// needs. A process loads only one of them, so an HTTPSocket made after a URLConnection settled on
// libsoup 3 raises Vell.Core.PlatformNotSupportedException; making an HTTPSocket first keeps a
// URLConnection on libsoup 2.4. Without a libsoup the constructor raises PlatformNotSupported, and
// the entry points of such an object raise it again.
//
// A request in the background runs on the main loop, and keeps its object alive until it ends
// with one of "ContentReceived", "FileReceived" (or "PageReceived") and "Error". Every event may
// start another request or Disconnect; an exception that a handler leaves goes to the
// application's unhandled-exception handling. "ReceivingProgressed" ("ReceiveProgress") gives the
// bytes received before the piece at hand and the announced length, or -1; "SendingProgressed"
// ("SendProgress") the length of the piece written and what is left. Neither fires on libsoup 3.
// A redirect that libsoup follows (301, 302) and a challenge that is answered fire nothing of
// their own; a body that another response follows is not kept. "AuthenticationRequested"
// ("AuthenticationRequired") fires only for a challenge of the server that was asked, or of that
// host over HTTPS; that of another server that a redirect led to is delivered as a refused one.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// URLConnection. Header names compare without regard to case; a request with content but no
// "Content-Type" sends no body, and "Content-Length" and "Transfer-Encoding" follow from the body
// that goes, whatever the application set. The timeout is in seconds, 0 for none. A send while a
// request is in progress raises UnsupportedOperationException; an empty method, an empty URL or
// one that libsoup cannot use InvalidArgumentException. A download file that cannot be opened
// raises Vell.IO.IOException before anything is sent, and is emptied otherwise.
VELL_API void URLConnection_ClearRequestHeaders(RuntimeObject* self);
// Replaces the value of a header of that name.
VELL_API void URLConnection_SetRequestHeader(RuntimeObject* self, stringStorage* name,
                                             stringStorage* value);
// The empty String when there is none.
VELL_API stringStorage* URLConnection_RequestHeader(RuntimeObject* self, stringStorage* name);
// Adds "Content-Type" unless one is set. Empty content removes the body and its type.
VELL_API void URLConnection_SetRequestContent(RuntimeObject* self, stringStorage* content,
                                              stringStorage* mimeType);
VELL_API void URLConnection_Send(RuntimeObject* self, stringStorage* method, stringStorage* url,
                                 int64_t timeout, bool async);
// The body, decoded by the charset of its "Content-Type". Without an HTTP response it raises
// NetworkException with libsoup's status as its ErrorNumber.
VELL_API stringStorage* URLConnection_SendSync(RuntimeObject* self, stringStorage* method,
                                               stringStorage* url, int64_t timeout);
// Nil file raises NilObjectException.
VELL_API void URLConnection_SendWithFile(RuntimeObject* self, stringStorage* method,
                                         stringStorage* url, RuntimeObject* file, int64_t timeout,
                                         bool async);
// Ends the request in progress without an event.
VELL_API void URLConnection_Disconnect(RuntimeObject* self);
// 0 from the start of a request until its status is known.
VELL_API int64_t URLConnection_HTTPStatusCode(RuntimeObject* self);
// Raises UnsupportedOperationException before the first response; Nil for a missing header.
VELL_API stringStorage* URLConnection_ResponseHeader(RuntimeObject* self, stringStorage* name);
// Name, value, name, value, ... of the last response; empty before the first request.
VELL_API RuntimeArray* URLConnection_ResponseHeaders(RuntimeObject* self);
VELL_API bool URLConnection_FollowRedirects(RuntimeObject* self);
VELL_API void URLConnection_SetFollowRedirects(RuntimeObject* self, bool follow);
VELL_API bool URLConnection_ValidateCertificates(RuntimeObject* self);
VELL_API void URLConnection_SetValidateCertificates(RuntimeObject* self, bool validate);

// Vell.Net.HTTPSocket. Errors raise the Vell.Core exceptions of the same names as above; a
// request that ends without an HTTP response fires "Error" with a Vell.Net.NetException, also
// when it was synchronous.
VELL_API void HTTPSocket_ClearRequestHeaders(RuntimeObject* self);
// Keeps the value of a header of that name that is set already.
VELL_API void HTTPSocket_SetRequestHeader(RuntimeObject* self, RuntimeText* name,
                                          RuntimeText* value);
// Nil when there is none.
VELL_API RuntimeText* HTTPSocket_RequestHeader(RuntimeObject* self, RuntimeText* name);
// A Vell.Core.MemoryBlock, or Nil to remove the body and its type. An empty block changes nothing;
// one of unknown size raises Vell.Core.InvalidArgumentException.
VELL_API void HTTPSocket_SetRequestContent(RuntimeObject* self, RuntimeObject* content,
                                           RuntimeText* mimeType);
VELL_API void HTTPSocket_Send(RuntimeObject* self, RuntimeText* method, RuntimeText* url,
                              bool async);
// A vell.IO.FolderItem, emptied before the request; Nil raises NilObjectException.
VELL_API void HTTPSocket_SendWithFile(RuntimeObject* self, RuntimeText* method, RuntimeText* url,
                                      RuntimeObject* file, bool async);
// Only from "HeadersReceived" to the request's last event; else it raises
// Vell.Core.UnsupportedOperationException. Nil for a missing header.
VELL_API RuntimeText* HTTPSocket_ResponseHeader(RuntimeObject* self, RuntimeText* name);
VELL_API void HTTPSocket_Disconnect(RuntimeObject* self);
VELL_API bool HTTPSocket_ValidateCertificates(RuntimeObject* self);
VELL_API void HTTPSocket_SetValidateCertificates(RuntimeObject* self, bool validate);

// Vell.Net.SSLSettings: 4 and True when made. The level is kept as it is.
VELL_API int64_t SSLSettings_SecurityLevel(RuntimeObject* self);
VELL_API void SSLSettings_SetSecurityLevel(RuntimeObject* self, int64_t level);
VELL_API bool SSLSettings_ValidateCertificates(RuntimeObject* self);
VELL_API void SSLSettings_SetValidateCertificates(RuntimeObject* self, bool validate);

VELL_END_DECLS
