#include "ui/input/cursor_bitmaps.h"

#include <array>
#include <string_view>

namespace vell {
namespace {

constexpr int kSide = CursorBitmap::kSide;

// '#' is black, '-' is white, and a space is transparent unless it touches black: every shape gets
// a white outline.
using Drawing = std::array<std::string_view, kSide>;

// clang-format off
constexpr Drawing kOpenHand = {
    "       ##       ",
    "   ## #--###    ",
    "  #--##--#--#   ",
    "  #--##--#--# # ",
    "   #--#--#--##-#",
    "   #--#--#--#--#",
    " ## #-------#--#",
    "#--##----------#",
    "#---#---------# ",
    " #------------# ",
    "  #-----------# ",
    "  #----------#  ",
    "   #---------#  ",
    "    #-------#   ",
    "     #------#   ",
    "     ########   "};

constexpr Drawing kClosedHand = {
    "                ",
    "                ",
    "                ",
    "                ",
    "    ## ## ##    ",
    "   #--#--#--##  ",
    "   #--------#-# ",
    "    #---------# ",
    "   ##---------# ",
    "  #-----------# ",
    "  #-----------# ",
    "  #----------#  ",
    "   #---------#  ",
    "    #-------#   ",
    "     #------#   ",
    "     ########   "};

constexpr Drawing kPointingHand = {
    "       #        ",
    "      #-#       ",
    "      #-#       ",
    "      #-#       ",
    "      #-###     ",
    "      #-#-###   ",
    "      #-#-#-##  ",
    "   ## #-#-#-#-# ",
    "  #--##-------# ",
    "   #--#-------# ",
    "    #---------# ",
    "    #---------# ",
    "     #-------#  ",
    "      #------#  ",
    "      #------#  ",
    "      ########  "};

constexpr Drawing kLevelArrow = {
    "                ",
    "                ",
    "                ",
    "                ",
    "    #     #     ",
    "   ##     ##    ",
    "  ###     ###   ",
    " #############  ",
    "  ###     ###   ",
    "   ##     ##    ",
    "    #     #     ",
    "                ",
    "                ",
    "                ",
    "                ",
    "                "};

constexpr Drawing kFallingArrow = {
    "                ",
    "                ",
    "  #####         ",
    "  ####          ",
    "  ###           ",
    "  ## #          ",
    "  #   #         ",
    "       #        ",
    "        #   #   ",
    "         # ##   ",
    "          ###   ",
    "         ####   ",
    "        #####   ",
    "                ",
    "                ",
    "                "};

constexpr Drawing kRisingArrow = {
    "                ",
    "                ",
    "        #####   ",
    "         ####   ",
    "          ###   ",
    "         # ##   ",
    "        #   #   ",
    "       #        ",
    "  #   #         ",
    "  ## #          ",
    "  ###           ",
    "  ####          ",
    "  #####         ",
    "                ",
    "                ",
    "                "};

constexpr Drawing kLevelSplitter = {
    "                ",
    "                ",
    "       # #      ",
    "       # #      ",
    "       # #      ",
    "       # #      ",
    "    #  # #  #   ",
    "   ##  # #  ##  ",
    "  ###### ###### ",
    "   ##  # #  ##  ",
    "    #  # #  #   ",
    "       # #      ",
    "       # #      ",
    "       # #      ",
    "       # #      ",
    "                "};

constexpr Drawing kMagnifierWithPlus = {
    "   #####        ",
    "  #-----#       ",
    " #-------#      ",
    "#----#----#     ",
    "#----#----#     ",
    "#--#####--#     ",
    "#----#----#     ",
    "#----#----#     ",
    " #-------#      ",
    "  #-----###     ",
    "   ##### ###    ",
    "          ###   ",
    "           ###  ",
    "            ### ",
    "             ## ",
    "                "};

constexpr Drawing kMagnifierWithMinus = {
    "   #####        ",
    "  #-----#       ",
    " #-------#      ",
    "#---------#     ",
    "#---------#     ",
    "#--#####--#     ",
    "#---------#     ",
    "#---------#     ",
    " #-------#      ",
    "  #-----###     ",
    "   ##### ###    ",
    "          ###   ",
    "           ###  ",
    "            ### ",
    "             ## ",
    "                "};
// clang-format on

enum class Orientation { kAsDrawn, kTransposed };

bool IsBlack(const Drawing& drawing, int row, int column) {
  const bool isInside = row >= 0 && row < kSide && column >= 0 && column < kSide;
  return isInside && drawing[row][column] == '#';
}

bool IsOpaque(const Drawing& drawing, int row, int column) {
  return drawing[row][column] != ' ' || IsBlack(drawing, row - 1, column) ||
         IsBlack(drawing, row + 1, column) || IsBlack(drawing, row, column - 1) ||
         IsBlack(drawing, row, column + 1);
}

CursorBitmap MakeBitmap(const Drawing& drawing, int16_t hotColumn, int16_t hotRow,
                        Orientation orientation = Orientation::kAsDrawn) {
  CursorBitmap bitmap = {.image = {}, .mask = {}, .hotRow = hotRow, .hotColumn = hotColumn};
  for (int pixel = 0; pixel < kSide * kSide; ++pixel) {
    int row = pixel / kSide;
    int column = pixel % kSide;
    if (orientation == Orientation::kTransposed) std::swap(row, column);
    const uint8_t bit = 0x80 >> pixel % 8;
    if (IsBlack(drawing, row, column)) bitmap.image[pixel / 8] |= bit;
    if (IsOpaque(drawing, row, column)) bitmap.mask[pixel / 8] |= bit;
  }
  return bitmap;
}

}  // namespace

std::optional<CursorBitmap> BuiltInCursorBitmap(CursorKind kind) {
  switch (kind) {
    case CursorKind::kHandOpen: return MakeBitmap(kOpenHand, 8, 9);
    case CursorKind::kHandClosed: return MakeBitmap(kClosedHand, 8, 9);
    case CursorKind::kFingerPointer: return MakeBitmap(kPointingHand, 7, 0);
    case CursorKind::kEastWest: return MakeBitmap(kLevelArrow, 7, 7);
    case CursorKind::kNorthSouth: return MakeBitmap(kLevelArrow, 7, 7, Orientation::kTransposed);
    case CursorKind::kNorthEastSouthWest: return MakeBitmap(kRisingArrow, 7, 7);
    case CursorKind::kNorthWestSouthEast: return MakeBitmap(kFallingArrow, 7, 7);
    case CursorKind::kSplitterEastWest: return MakeBitmap(kLevelSplitter, 8, 8);
    case CursorKind::kSplitterNorthSouth:
      return MakeBitmap(kLevelSplitter, 8, 8, Orientation::kTransposed);
    case CursorKind::kMagnifyLarger: return MakeBitmap(kMagnifierWithPlus, 5, 5);
    case CursorKind::kMagnifySmaller: return MakeBitmap(kMagnifierWithMinus, 5, 5);
    default: return std::nullopt;
  }
}

}  // namespace vell
