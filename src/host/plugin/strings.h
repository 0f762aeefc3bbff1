// Classic Strings and Text for plug-ins: building them from bytes, reading their bytes in an
// encoding, relabelling, converting and comparing.
#pragma once

#include <cstdint>

#include "vell/plugin.h"

namespace vell {

// New Strings carry one reference for the caller.
stringStorage* QUIMBuildString(const char* bytes, uint32_t length);
stringStorage* QUIMBuildStringWithEncoding(const char* bytes, uint32_t length, uint32_t encoding);
void QUIMLockString(stringStorage* text);
void QUIMUnlockString(stringStorage* text);
uint32_t QUIMGetStringEncoding(stringStorage* text);
// Relabels the bytes without converting them.
void QUIMSetStringEncoding(stringStorage* text, uint32_t encoding);
stringStorage* QUIMConvertString(stringStorage* text, uint32_t encoding);
uint32_t QUIMGetFontEncoding(const char* fontName);
// Inside the String's own buffer: valid while it lives unchanged.
const char* StringGetCString(stringStorage* text);
const uint8_t* StringGetPString(stringStorage* text);
// Replaces the String at `text` by a copy without "&" markers.
void QUIMStripAmpersands(stringStorage** text);
bool PluginGetStringData(stringStorage* text, uint32_t encoding, PluginStringData* record);
void PluginDisposeStringData(PluginStringData* record);

void PluginLockText(RuntimeText* text);
void PluginUnlockText(RuntimeText* text);
RuntimeText* PluginConcatenateText(RuntimeText* a, RuntimeText* b);
RuntimeObject* PluginNewVariantText(RuntimeText* text);
// Options 0 ignores case, 1 respects it; any other gives 0.
int32_t PluginCompareText(RuntimeText* a, RuntimeText* b, int64_t options);
// Nil for null or empty bytes.
RuntimeText* PluginCreateTextFromUTF8(const char* bytes);
// Nil for an encoding that has no converter, or for bytes it cannot decode.
RuntimeText* PluginBuildText(const char* bytes, uint64_t length, const char* encodingName);
PluginTextData* PluginGetTextData(RuntimeText* text, const char* encodingName, int8_t allowLossy);
void PluginDisposeTextData(PluginTextData* record);

}  // namespace vell
