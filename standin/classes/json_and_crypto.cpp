#include "standin/class_builder.h"

namespace standin {
namespace {

const BuiltInClasses kJSONAndCrypto = {
    {.name = "JSONException", .base = "RuntimeException"},
    {.name = "InvalidJSONException", .base = "RuntimeException"},
    {.name = "Vell.Data.InvalidJSONException", .base = "RuntimeException"},
    {.name = "Vell.Crypto.CryptoException", .base = "RuntimeException"},
    {.name = "_Blowfish"},
};

}  // namespace
}  // namespace standin
