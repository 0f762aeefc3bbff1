#pragma once

#include <cstdint>

namespace vell {

// The kinds of top-level window. These are not the language's Frame values.
enum class FrameType : uint32_t {
  kPlain = 0,
  kFloating = 1,
  kModalDialog = 2,
  kMovableModal = 3,
  kPlainBox = 4,
  kShadowedBox = 5,
  kRounded = 6,
  kPalette = 7,
  kDocument = 8,
  kGlobalFloating = 9,
  kSheet = 10,
  kMetal = 11,
  kModelessDialog = 12,
};

// A new window without a parent is placed relative to the front window of its category.
enum class FrameCategory { kFloating = 0, kDialog = 1, kDocument = 2 };

constexpr FrameCategory FrameTypeCategory(FrameType type) {
  switch (type) {
    case FrameType::kFloating:
    case FrameType::kPalette:
    case FrameType::kGlobalFloating: return FrameCategory::kFloating;
    case FrameType::kModalDialog:
    case FrameType::kMovableModal:
    case FrameType::kPlainBox:
    case FrameType::kShadowedBox:
    case FrameType::kSheet: return FrameCategory::kDialog;
    default: return FrameCategory::kDocument;
  }
}

}  // namespace vell
