/*
 * Declares the connection and socket classes by name and events alone. Similar events are spelled
 * differently in each class, such as ContentReceived and PageReceived, so handlers must use the
 * names of their own class.
 */
#include "standin/class_builder.h"

namespace standin {
namespace {

const BuiltInClasses kHTTP = {
    {.name = "URLConnection",
     .events = {"AuthenticationRequested", "ContentReceived", "Error", "FileReceived",
                "HeadersReceived", "ReceivingProgressed", "SendingProgressed"}},
    {.name = "Vell.Net.HTTPSocket",
     .events = {"AuthenticationRequired", "Error", "FileReceived", "HeadersReceived",
                "PageReceived", "ReceiveProgress", "SendProgress"}},
    {.name = "Vell.Net.SSLSettings"},
    {.name = "Vell.Net.TCPSocket",
     .events = {"ConfigureSocket", "Connected", "Disconnected", "DataAvailable", "Error"}},
};

}  // namespace
}  // namespace standin
