/*
 * Keeps the styles of a text area as tags on its GtkTextBuffer and answers questions about them by
 * reading the tags back. Font, size and colour tags carry their value in their name, so the name
 * serves both to find a tag and to read it. Setters clip a range to the text, compare it with the
 * tags already there and change only what differs. The buffer's signals then keep the cached runs,
 * the text revision and the list of inserted ranges that await an alignment in step, whether the
 * edit came from here or elsewhere.
 */
#include "ui/textedit/edit_styles_gtk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/c_handle.h"
#include "base/c_locale.h"
#include "base/check.h"
#include "base/saturate.h"
#include "core/exception/raise.h"
#include "graphics/drawing/fonts.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"
#include "ui/pane/event_scope.h"
#include "ui/textedit/font_units.h"
#include "ui/textedit/style_data.h"

namespace vell {

namespace {

// A tag's name is one of these prefixes followed by its value, such as "fontSize12.5" or
// "foregroundColorFF8000". InfoOf cuts the value out again, so a changed prefix or value format
// has to change in both the makers and the readers.
constexpr char kFontPrefix[] = "fontName";
constexpr char kSizePrefix[] = "fontSize";
constexpr char kColorPrefix[] = "foregroundColor";
// The colour of characters without a colour tag, in the same six-digit form that ColorTag writes,
// so that untagged text and text tagged black compare as equal.
constexpr char kBlack[] = "000000";

// SetAlignment treats the default as left, while GetAlignment answers the default for a range
// without an alignment tag.
constexpr int64_t kAlignDefault = 0;
constexpr int64_t kAlignLeft = 1;
constexpr int64_t kAlignCenter = 2;
constexpr int64_t kAlignRight = 3;

using GString = CHandle<char, g_free>;

// Ignores the case of ASCII letters. An empty name, which InfoOf gives a tag without one, matches
// none of the prefixes.
bool HasPrefix(const std::string& name, const char* prefix) {
  return g_ascii_strncasecmp(name.c_str(), prefix, std::strlen(prefix)) == 0;
}

// Values of tags compare as the language compares names.
bool SameTagValue(const std::string& a, const std::string& b) {
  return a == b || SameValue(string(a, kEncodingUTF8), string(b, kEncodingUTF8));
}

// Three hexadecimal pairs; what is not one reads as 0.
RGBAColor ColorFromHex(const std::string& hex) {
  // Missing pairs keep the 0 they start with, so "FF8000" gives 255, 128, 0 and an empty string,
  // which ScanTagValue returns for mixed colours, gives black.
  uint8_t parts[3] = {};
  for (size_t i = 0; i < 3 && 2 * i + 2 <= hex.size(); ++i) {
    std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, parts[i], 16);
  }
  return {parts[0], parts[1], parts[2]};
}

// A size that is no number has one name, whatever its sign, since it is one size.
std::string SizeName(float size) {
  // %g keeps six significant digits and drops trailing zeros: 12 becomes "12" and 12.5 becomes
  // "12.5". Sizes that agree to six digits therefore share one tag.
  return NoLocale::Format("%g", static_cast<double>(std::isnan(size) ? std::fabs(size) : size));
}

float SizeFromName(const std::string& size) {
  return static_cast<float>(NoLocale::Strtod(size.c_str()));
}

// Tags hold family names as GTK knows them, so names are mapped by ToGtk on the way in and by this
// on the way out.
string FromGtk(const std::string& family) {
  return MapSystemFontName(string(family, kEncodingUTF8), FontNameMapping::kFromGtk);
}

std::string ToGtk(const string& name) {
  return MapSystemFontName(name, FontNameMapping::kToGtk).ToStdString();
}

// Offsets count characters, not bytes, and outlive changes that make an iterator invalid, which is
// why the methods here pass offsets to each other.
int32_t Offset(const GtkTextIter& iter) { return gtk_text_iter_get_offset(&iter); }

// Calls visit(iter, from, to) for each stretch of [from, to) over which no tag starts or ends,
// until it answers false.
template <typename Visit>
void ForEachSegment(GtkTextBuffer* buffer, int32_t from, int32_t to, Visit visit) {
  GtkTextIter iter;
  gtk_text_buffer_get_iter_at_offset(buffer, &iter, from);
  for (int32_t start = from; start < to;) {
    GtkTextIter next = iter;
    // With no tag given, this stops at the next start or end of any tag, or at the end of the
    // buffer. Bold on [3, 6) of ten characters gives the stretches [0, 3), [3, 6) and [6, 10). The
    // visitor must not change text or tags, since `iter` and `next` would no longer be valid.
    gtk_text_iter_forward_to_tag_toggle(&next, nullptr);
    const int32_t end = std::min(Offset(next), to);
    // A stretch that does not advance means that the buffer ended before `to`; without this test
    // the loop would not end.
    if (end <= start || !visit(iter, start, end)) return;
    iter = next;
    start = end;
  }
}

// Makes the buffer's changes while it lives one change, which the pane reports when it ends, as it
// reports its own: the text's handlers then find a run that went in whole, with its style, and may
// change the text themselves, since GTK is no longer in the middle of inserting or deleting.
class OneChange {
 public:
  explicit OneChange(GtkTextBuffer* buffer) : mBuffer(buffer) {
    // User actions nest, so a OneChange inside another action leaves the end of the whole to the
    // outer one.
    gtk_text_buffer_begin_user_action(buffer);
  }
  // A copy would end the same user action twice.
  OneChange(const OneChange&) = delete;
  OneChange& operator=(const OneChange&) = delete;
  ~OneChange() { gtk_text_buffer_end_user_action(mBuffer); }

 private:
  GtkTextBuffer* mBuffer;
};

GtkTextTag* FindOrMakeTag(GtkTextBuffer* buffer, const char* name, const char* property,
                          int value) {
  // Names are unique in a tag table, so a tag that the buffer already has is used again instead of
  // being made a second time.
  GtkTextTag* tag = gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(buffer), name);
  return tag ? tag : gtk_text_buffer_create_tag(buffer, name, property, value, nullptr);
}

}  // namespace

// Gives the characters of style data their styles.
class EditStylesGTK::StyleApplier final : public StyleDataTarget {
 public:
  explicit StyleApplier(EditStylesGTK& styles) : mStyles(styles) {}

  void SetBold(int64_t from, int64_t to) override { Apply(mStyles.mBold, from, to); }
  void SetItalic(int64_t from, int64_t to) override { Apply(mStyles.mItalic, from, to); }
  void SetUnderline(int64_t from, int64_t to) override { Apply(mStyles.mUnderline, from, to); }
  void SetFont(int64_t from, int64_t to, const string& name) override {
    // Style data gives a start and an end, while Clip takes a start and a length.
    mStyles.ApplyFont(mStyles.Clip(from, to - from), name);
  }
  void SetColor(int64_t from, int64_t to, RGBAColor color) override {
    mStyles.ApplyColor(mStyles.Clip(from, to - from), color);
  }
  void SetSize(int64_t from, int64_t to, float size) override {
    mStyles.ApplySize(mStyles.Clip(from, to - from), size);
  }

 private:
  void Apply(GtkTextTag* tag, int64_t from, int64_t to) {
    // In a pane without styles the bold, italic and underline tags are not made, and ToggleTag
    // does nothing for a null tag.
    mStyles.ApplyTag(tag, mStyles.Clip(from, to - from));
  }

  EditStylesGTK& mStyles;
};

EditStylesGTK::EditStylesGTK(SubPane& pane, GtkTextBuffer* buffer, bool styled,
                             const FontStyle& font)
    : mPane(pane), mBuffer(GObjectRef<GtkTextBuffer>::Retain(buffer)), mStyled(styled) {
  // The defaults have to be in place before any tag is read, because TaggedStyleAt starts from
  // them.
  SetPaneFont(font);
  // Tags made later win where they overlap.
  mCenter = FindOrMakeTag(buffer, "center", "justification", GTK_JUSTIFY_CENTER);
  // The order centre, left, right gives right the highest priority of the three; AlignmentTagAt
  // asks in the reverse order to match.
  mLeft = FindOrMakeTag(buffer, "left justify", "justification", GTK_JUSTIFY_LEFT);
  mRight = FindOrMakeTag(buffer, "right justify", "justification", GTK_JUSTIFY_RIGHT);
  if (styled) {
    mBold = FindOrMakeTag(buffer, "bold", "weight", PANGO_WEIGHT_BOLD);
    mItalic = FindOrMakeTag(buffer, "italic", "style", PANGO_STYLE_ITALIC);
    mUnderline = FindOrMakeTag(buffer, "underline", "underline", PANGO_UNDERLINE_SINGLE);
  }
  // Every change of the buffer is told to the runs, whoever makes it.
  g_signal_connect_after(buffer, "insert-text", G_CALLBACK(OnInsertText), this);
  // Heard before GTK deletes, while both iterators still show the old offsets. The insertion above
  // is heard afterwards, when its iterator stands behind the new text.
  g_signal_connect(buffer, "delete-range", G_CALLBACK(OnDeleteRange), this);
  g_signal_connect_after(buffer, "apply-tag", G_CALLBACK(OnTagChange), this);
  g_signal_connect_after(buffer, "remove-tag", G_CALLBACK(OnTagChange), this);
  g_signal_connect(buffer, "begin-user-action", G_CALLBACK(OnBeginUserAction), this);
  g_signal_connect(buffer, "end-user-action", G_CALLBACK(OnEndUserAction), this);
  // The table belongs to the buffer but sends its own signal, so the destructor has to disconnect
  // from it separately.
  g_signal_connect(gtk_text_buffer_get_tag_table(buffer), "tag-removed", G_CALLBACK(OnTagRemoved),
                   this);
}

// The handlers hold a bare pointer to this object, and the buffer may live on through other
// references. The reference kept in mBuffer ensures that it is still there to disconnect from.
EditStylesGTK::~EditStylesGTK() {
  g_signal_handlers_disconnect_by_data(mBuffer.Get(), this);
  g_signal_handlers_disconnect_by_data(gtk_text_buffer_get_tag_table(mBuffer.Get()), this);
}

// The defaults are kept in the form that tag values have, so tagged and untagged characters can be
// compared as strings. Cached runs have the old defaults worked into their styles and must be read
// again.
void EditStylesGTK::SetPaneFont(const FontStyle& font) {
  mFont = font;
  mDefaultFamily = ToGtk(font.name);
  mDefaultSize = SizeName(font.size);
  mRuns.Invalidate();
}

// Signals.

void EditStylesGTK::OnInsertText(GtkTextBuffer* buffer, GtkTextIter* end, char* text, int length,
                                 EditStylesGTK* self) {
  // GTK gives the length in bytes, and the runs count characters. Three characters inserted at 5
  // leave `end` at 8, so the insertion began at 8 - 3 = 5.
  const int32_t to = Offset(*end);
  const auto count = static_cast<int32_t>(g_utf8_strlen(text, length));
  self->mRuns.Inserted(to - count, count);
  ++self->mTextRevision;
  for (Range& range : self->mUnaligned) {
    // Ranges that still wait for alignment move along with the text. After three characters go in
    // at 5, a range [2, 5) becomes [2, 8) and a range [5, 7) becomes [8, 10).
    if (range.start >= to - count) range.start += count;
    if (range.end >= to - count) range.end += count;
  }
  self->mUnaligned.push_back({to - count, to});
  // A paste brings its own tags once its text is in, so what a user action inserts waits for it.
  if (self->mUserActions > 0) return;
  // Outside a user action no later step will bring tags, so the alignment is settled at once.
  self->AlignInsertedText();
  // Tags that change leave the iterators of the buffer behind; GTK's own steps go on with this one.
  gtk_text_buffer_get_iter_at_offset(buffer, end, to);
}

void EditStylesGTK::OnDeleteRange(GtkTextBuffer*, GtkTextIter* start, GtkTextIter* end,
                                  EditStylesGTK* self) {
  // The two iterators may come in either order.
  const int32_t from = std::min(Offset(*start), Offset(*end));
  const int32_t to = std::max(Offset(*start), Offset(*end));
  self->mRuns.Deleted(from, to - from);
  ++self->mTextRevision;
  // Places behind the deleted text move back by its length, and places inside it fall to its
  // start. Deleting [4, 7) takes 9 to 6 and 5 to 4 and leaves 2 alone. A waiting range that lay
  // wholly inside becomes empty, and AlignInsertedText skips it.
  const auto moved = [&](int32_t place) {
    return place >= to ? place - (to - from) : std::min(place, from);
  };
  for (Range& range : self->mUnaligned) range = {moved(range.start), moved(range.end)};
}

void EditStylesGTK::OnBeginUserAction(GtkTextBuffer*, EditStylesGTK* self) { ++self->mUserActions; }

void EditStylesGTK::OnEndUserAction(GtkTextBuffer*, EditStylesGTK* self) {
  // The count may be 0 here if the action began before this object was connected; it must not drop
  // below that, or later insertions would be taken for ones outside an action.
  if (self->mUserActions > 0 && --self->mUserActions == 0) self->AlignInsertedText();
}

void EditStylesGTK::OnTagChange(GtkTextBuffer*, GtkTextTag* tag, GtkTextIter* start,
                                GtkTextIter* end, EditStylesGTK* self) {
  // Alignment and unknown tags are no part of a CharacterStyle, so they leave the cached runs
  // valid.
  switch (self->InfoOf(tag).kind) {
    case TagKind::kOther:
    case TagKind::kLeft:
    case TagKind::kCenter:
    case TagKind::kRight: return;
    default: break;
  }
  const int32_t from = std::min(Offset(*start), Offset(*end));
  self->mRuns.Restyled(from, std::max(Offset(*start), Offset(*end)) - from);
}

void EditStylesGTK::OnTagRemoved(void*, GtkTextTag* tag, EditStylesGTK* self) {
  // The cache is keyed by the tag's address, which a later tag may get once this one is freed; an
  // entry left behind would give that tag the wrong kind and value.
  self->mTags.erase(tag);
  for (GtkTextTag** own : {&self->mBold, &self->mItalic, &self->mUnderline, &self->mLeft,
                           &self->mCenter, &self->mRight}) {
    // The tag's users take null to mean that there is no such tag.
    if (*own == tag) *own = nullptr;
  }
  self->mRuns.Invalidate();
}

// Positions.

// Positions count from 0 and stop at the end of the text; GTK's are 32 bits.
EditStylesGTK::Range EditStylesGTK::Clip(int64_t start, int64_t length) const {
  // The range is cut, not shifted: in a text of ten characters a start of -2 with length 5 gives
  // [0, 3), and a start of 8 with length 5 gives [8, 10). A negative length counts as 0, and the
  // saturating sum lets a caller pass a huge length to mean the rest of the text.
  const int32_t count = CharacterCount();
  const auto clip = [count](int64_t position) {
    return static_cast<int32_t>(std::clamp<int64_t>(position, 0, count));
  };
  return {clip(start), clip(SaturatingAdd(start, std::max<int64_t>(length, 0)))};
}

// The iterator is good only until the buffer next changes; after a change it has to be fetched
// again from its offset.
GtkTextIter EditStylesGTK::IterAt(int32_t offset) const {
  GtkTextIter iter;
  gtk_text_buffer_get_iter_at_offset(mBuffer.Get(), &iter, offset);
  return iter;
}

int32_t EditStylesGTK::CharacterCount() const {
  return gtk_text_buffer_get_char_count(mBuffer.Get());
}

EditStylesGTK::Range EditStylesGTK::Selection() const {
  GtkTextIter start;
  GtkTextIter end;
  gtk_text_buffer_get_selection_bounds(mBuffer.Get(), &start, &end);
  return {Offset(start), Offset(end)};
}

// A caret reports the font, size and colour of the character after it. At the end of the text the
// range stays empty, and ScanTagValue then answers with the pane's default.
EditStylesGTK::Range EditStylesGTK::SelectionOrNextCharacter() const {
  const Range selection = Selection();
  if (selection.start < selection.end) return selection;
  return {selection.start, std::min(selection.start + 1, CharacterCount())};
}

// Reading tags.

const EditStylesGTK::TagInfo& EditStylesGTK::InfoOf(GtkTextTag* tag) {
  // A tag's name cannot change after it is made, so the kind and value worked out once hold until
  // OnTagRemoved drops them.
  auto found = mTags.find(tag);
  if (found != mTags.end()) return found->second;
  TagInfo info;
  char* name = nullptr;
  g_object_get(tag, "name", &name, nullptr);
  // g_object_get hands over a copy of the name, which this frees. A tag without a name leaves it
  // null.
  const GString owned(name);
  if (name) info.name = name;
  const std::pair<GtkTextTag*, TagKind> fixed[] = {
      {mBold, TagKind::kBold}, {mItalic, TagKind::kItalic}, {mUnderline, TagKind::kUnderline},
      {mLeft, TagKind::kLeft}, {mCenter, TagKind::kCenter}, {mRight, TagKind::kRight}};
  // Own tags are recognised by address, whatever they are called. The prefixes are tried only for
  // a tag that is none of these, so "fontSize12" becomes kSize with the value "12".
  for (const auto& [own, kind] : fixed) {
    if (tag == own) info.kind = kind;
  }
  const std::pair<const char*, TagKind> prefixed[] = {{kFontPrefix, TagKind::kFont},
                                                      {kSizePrefix, TagKind::kSize},
                                                      {kColorPrefix, TagKind::kColor}};
  for (const auto& [prefix, kind] : prefixed) {
    if (info.kind == TagKind::kOther && HasPrefix(info.name, prefix)) {
      info.kind = kind;
      info.value = info.name.substr(std::strlen(prefix));
    }
  }
  return mTags.emplace(tag, std::move(info)).first->second;
}

// Of several tags of a kind on one character, the one that GTK shows counts.
EditStylesGTK::TaggedStyle EditStylesGTK::TaggedStyleAt(const GtkTextIter& iter) {
  TaggedStyle style{.font = mDefaultFamily, .size = mDefaultSize, .color = kBlack};
  // GTK lists the tags in ascending priority, so a later font, size or colour overwrites an
  // earlier one and the highest remains. The list belongs to the caller, the tags in it do not.
  GSList* tags = gtk_text_iter_get_tags(&iter);
  for (GSList* item = tags; item; item = item->next) {
    const TagInfo& info = InfoOf(static_cast<GtkTextTag*>(item->data));
    switch (info.kind) {
      case TagKind::kBold: style.bold = true; break;
      case TagKind::kItalic: style.italic = true; break;
      case TagKind::kUnderline: style.underline = true; break;
      case TagKind::kFont: style.font = info.value; break;
      case TagKind::kSize: style.size = info.value; break;
      case TagKind::kColor: style.color = info.value; break;
      default: break;
    }
  }
  g_slist_free(tags);
  return style;
}

CharacterStyle EditStylesGTK::StyleOf(const TaggedStyle& tagged) const {
  return {.bold = tagged.bold,
          .italic = tagged.italic,
          .underline = tagged.underline,
          .textColor = ColorFromHex(tagged.color).ToColor(),
          .size = SizeFromName(tagged.size),
          .font = FromGtk(tagged.font)};
}

std::vector<CachedRun> EditStylesGTK::ReadRuns(int64_t from, int64_t to) {
  std::vector<CachedRun> runs;
  ForEachSegment(mBuffer.Get(), static_cast<int32_t>(from), static_cast<int32_t>(to),
                 [&](const GtkTextIter& iter, int32_t start, int32_t end) {
                   CharacterStyle style = StyleOf(TaggedStyleAt(iter));
                   // A stretch also ends where a tag that does not affect the style begins, such
                   // as an alignment, so equal neighbours are joined. Bold on [0, 4) with centring
                   // from 2 on gives stretches of 2 and 2 but one run of 4.
                   if (!runs.empty() && runs.back().style == style) {
                     runs.back().length += end - start;
                   } else {
                     runs.push_back({.style = std::move(style), .length = end - start});
                   }
                   return true;
                 });
  return runs;
}

RunSequence<CachedRun>& EditStylesGTK::Runs() {
  // ReadRuns supplies the styles of the stretches that the cache asks for, so callers come through
  // here for each use instead of keeping runs across a change of the buffer.
  return mRuns.Refresh(CharacterCount(),
                       [this](int64_t from, int64_t to) { return ReadRuns(from, to); });
}

// Answers the one value that the whole range shares, or an empty string where values differ: sizes
// 12 and 12 give "12", sizes 12 and 14 give "". An empty range visits nothing and keeps the
// default set below. Untagged characters take part with the pane's default.
std::string EditStylesGTK::ScanTagValue(TagKind kind, Range range) {
  const auto valueOf = [kind](const TaggedStyle& style) -> const std::string& {
    return kind == TagKind::kFont ? style.font : kind == TagKind::kSize ? style.size : style.color;
  };
  std::string value =
      valueOf(TaggedStyle{.font = mDefaultFamily, .size = mDefaultSize, .color = kBlack});
  bool first = true;
  ForEachSegment(mBuffer.Get(), range.start, range.end,
                 [&](const GtkTextIter& iter, int32_t, int32_t) {
                   const TaggedStyle style = TaggedStyleAt(iter);
                   if (first) {
                     value = valueOf(style);
                     first = false;
                     return true;
                   }
                   if (SameTagValue(valueOf(style), value)) return true;
                   value.clear();
                   // One difference settles the answer, so the rest of the range is not read.
                   return false;
                 });
  return value;
}

// The tag lies on the range's first character and goes on to its end, or beyond.
bool EditStylesGTK::CoversRange(GtkTextTag* tag, Range range) const {
  // For a tag on [2, 8) the next toggle is at 8, so [3, 8) is covered and [3, 9) is not. An empty
  // range answers for the character after it, which is how a caret inside bold text reports bold.
  if (!tag) return false;
  GtkTextIter iter = IterAt(range.start);
  if (!gtk_text_iter_has_tag(&iter, tag)) return false;
  gtk_text_iter_forward_to_tag_toggle(&iter, tag);
  return Offset(iter) >= range.end;
}

// Changing tags.

bool EditStylesGTK::RangeTags::Covers(GtkTextTag* tag) const {
  // No tag starts or ends inside a stretch, so a tag counted once in each stretch covers the whole
  // range. An empty range has no stretches and is not covered by anything.
  return stretches > 0 &&
         std::find(counts.begin(), counts.end(), std::pair{tag, stretches}) != counts.end();
}

bool EditStylesGTK::RangeTags::Touches(GtkTextTag* tag) const {
  return std::any_of(counts.begin(), counts.end(),
                     [tag](const auto& count) { return count.first == tag; });
}

// One walk gathers what would otherwise take a walk for each tag. Bold on [3, 6) of [0, 10) gives
// three stretches and a count of 1: it touches the range but does not cover it. Changing one tag
// leaves the answers about the others right, so a single reading can serve several changes.
EditStylesGTK::RangeTags EditStylesGTK::TagsOver(Range range) {
  RangeTags over;
  ForEachSegment(
      mBuffer.Get(), range.start, range.end, [&](const GtkTextIter& iter, int32_t, int32_t) {
        ++over.stretches;
        GSList* tags = gtk_text_iter_get_tags(&iter);
        for (GSList* item = tags; item; item = item->next) {
          auto* tag = static_cast<GtkTextTag*>(item->data);
          auto found = std::find_if(over.counts.begin(), over.counts.end(),
                                    [tag](const auto& count) { return count.first == tag; });
          if (found == over.counts.end()) {
            over.counts.emplace_back(tag, 1);
          } else {
            ++found->second;
          }
        }
        g_slist_free(tags);
        return true;
      });
  return over;
}

// Returns a list of its own, so callers change tags after the walk over the buffer is done.
std::vector<GtkTextTag*> EditStylesGTK::TagsByPrefix(const RangeTags& over,
                                                     std::initializer_list<const char*> prefixes) {
  std::vector<GtkTextTag*> found;
  for (const auto& [tag, count] : over.counts) {
    const std::string& name = InfoOf(tag).name;
    if (std::any_of(prefixes.begin(), prefixes.end(),
                    [&](const char* p) { return HasPrefix(name, p); })) {
      found.push_back(tag);
    }
  }
  return found;
}

void EditStylesGTK::RemoveTagsByPrefix(Range range, std::initializer_list<const char*> prefixes) {
  for (GtkTextTag* tag : TagsByPrefix(TagsOver(range), prefixes)) ChangeTag(tag, range, false);
}

// Every tag of the kind leaves the range, and `kept` covers it.
void EditStylesGTK::ReplaceTagsByPrefix(Range range, const char* prefix, GtkTextTag* kept,
                                        const RangeTags& over) {
  // With sizes 12 and 14 in the range and 14 asked for, the tag for 12 is removed and the one for
  // 14 is then spread over the whole. The kept tag is not taken off first, so a range that already
  // has it throughout is not changed.
  for (GtkTextTag* tag : TagsByPrefix(over, {prefix})) {
    if (tag != kept) ChangeTag(tag, range, false);
  }
  SetTag(kept, range, true, over);
}

void EditStylesGTK::ApplyTag(GtkTextTag* tag, Range range) { ToggleTag(tag, range, true); }

// Some character of the range carries the tag.
bool EditStylesGTK::TouchesRange(GtkTextTag* tag, Range range) const {
  GtkTextIter iter = IterAt(range.start);
  if (gtk_text_iter_has_tag(&iter, tag)) return true;
  // The tag is not on the first character, so its next toggle is where it starts. A start at
  // range.end itself lies outside the range.
  return gtk_text_iter_forward_to_tag_toggle(&iter, tag) && Offset(iter) < range.end;
}

// A change of a tag costs GTK far more than finding out that nothing would change, and more the
// more often the tag begins and ends in the text, so a range that is already as asked is left as
// it is.
void EditStylesGTK::ToggleTag(GtkTextTag* tag, Range range, bool on) {
  // A null tag is one that this pane does not have or that was removed from the table. An empty
  // range changes nothing, so styles set at a bare caret are not remembered for typing.
  if (!tag || range.start >= range.end) return;
  if (on ? CoversRange(tag, range) : !TouchesRange(tag, range)) return;
  ChangeTag(tag, range, on);
}

// The same, for several tags over one range, read once beforehand.
void EditStylesGTK::SetTag(GtkTextTag* tag, Range range, bool on, const RangeTags& over) {
  if (tag && (on ? !over.Covers(tag) : over.Touches(tag))) ChangeTag(tag, range, on);
}

// The tag changes made in this file all pass through here. GTK signals each one, and OnTagChange
// then marks the stretch in the runs as restyled, so callers need not touch the cache.
void EditStylesGTK::ChangeTag(GtkTextTag* tag, Range range, bool on) {
  if (range.start >= range.end) return;
  const GtkTextIter start = IterAt(range.start);
  const GtkTextIter end = IterAt(range.end);
  if (on) {
    gtk_text_buffer_apply_tag(mBuffer.Get(), tag, &start, &end);
  } else {
    gtk_text_buffer_remove_tag(mBuffer.Get(), tag, &start, &end);
  }
}

GtkTextTag* EditStylesGTK::FontTag(const string& family) {
  const std::string name = kFontPrefix + family.ToStdString();
  // Looked up first because the table refuses a second tag of the same name. Ranges with the same
  // family thus share one tag.
  GtkTextTag* tag =
      gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(mBuffer.Get()), name.c_str());
  if (tag) return tag;
  return gtk_text_buffer_create_tag(mBuffer.Get(), name.c_str(), "family",
                                    family.ToStdString().c_str(), nullptr);
}

GtkTextTag* EditStylesGTK::SizeTag(float size) {
  const std::string name = kSizePrefix + SizeName(size);
  GtkTextTag* tag =
      gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(mBuffer.Get()), name.c_str());
  if (tag) return tag;
  // The size is turned into Pango units when the tag is made, by way of the pane's font; later
  // ranges of that size use the tag as it is.
  return gtk_text_buffer_create_tag(mBuffer.Get(), name.c_str(), "size",
                                    FontSizeInPangoUnits(mFont, size), nullptr);
}

GtkTextTag* EditStylesGTK::ColorTag(RGBAColor color) {
  // Only red, green and blue go into the name, and the tag is opaque: a colour's opacity is not
  // kept. 255, 128, 0 gives "FF8000", which ColorFromHex reads back exactly.
  const std::string name =
      kColorPrefix + NoLocale::Format("%02X%02X%02X", color.red, color.green, color.blue);
  GtkTextTag* tag =
      gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(mBuffer.Get()), name.c_str());
  if (tag) return tag;
  // Exact, whichever operation makes the tag first.
  const GdkRGBA rgba{color.red / 255.0, color.green / 255.0, color.blue / 255.0, 1};
  return gtk_text_buffer_create_tag(mBuffer.Get(), name.c_str(), "foreground-rgba", &rgba, nullptr);
}

// A font, a size or a colour replaces any other of its kind.
void EditStylesGTK::ApplyFont(Range range, const string& name) {
  // The test comes before TagsOver so that a pane without styles is spared the walk.
  if (mStyled) ApplyFont(range, name, TagsOver(range));
}
void EditStylesGTK::ApplySize(Range range, float size) {
  if (mStyled) ApplySize(range, size, TagsOver(range));
}
void EditStylesGTK::ApplyColor(Range range, RGBAColor color) {
  if (mStyled) ApplyColor(range, color, TagsOver(range));
}

void EditStylesGTK::ApplyFont(Range range, const string& name, const RangeTags& over) {
  if (!mStyled) return;
  ReplaceTagsByPrefix(range, kFontPrefix, FontTag(string(ToGtk(name), kEncodingUTF8)), over);
}

void EditStylesGTK::ApplySize(Range range, float size, const RangeTags& over) {
  if (mStyled) ReplaceTagsByPrefix(range, kSizePrefix, SizeTag(size), over);
}

void EditStylesGTK::ApplyColor(Range range, RGBAColor color, const RangeTags& over) {
  if (mStyled) ReplaceTagsByPrefix(range, kColorPrefix, ColorTag(color), over);
}

// The selection.

void EditStylesGTK::SetSelBold(bool value) {
  if (mStyled) ToggleTag(mBold, Selection(), value);
}
void EditStylesGTK::SetSelItalic(bool value) {
  if (mStyled) ToggleTag(mItalic, Selection(), value);
}
void EditStylesGTK::SetSelUnderline(bool value) {
  if (mStyled) ToggleTag(mUnderline, Selection(), value);
}

void EditStylesGTK::SetSelTextFont(StringRef name) {
  const Range selection = Selection();
  // Without a selection there is nothing to style, and going on would leave an unused font tag in
  // the table.
  if (selection.start < selection.end) ApplyFont(selection, string(name));
}

void EditStylesGTK::SetSelTextSize(float size) {
  const Range selection = Selection();
  if (selection.start < selection.end) ApplySize(selection, size);
}

// With no selection TagsOver finds nothing and ChangeTag returns early, so no character changes.
void EditStylesGTK::SetSelTextColor(RGBAColor color) { ApplyColor(Selection(), color); }

void EditStylesGTK::SetSelPlain() {
  const Range selection = Selection();
  if (selection.start < selection.end) {
    // Takes off any tag whose name begins with one of these words, not just the three that this
    // object made. Font, size and colour stay.
    RemoveTagsByPrefix(selection, {"bold", "italic", "underline"});
  }
}

// SelBold is true only if the whole selection is bold, so a partly bold selection first becomes
// bold throughout and loses it on the next call.
void EditStylesGTK::ToggleSelectionBold() { SetSelBold(!SelBold()); }
void EditStylesGTK::ToggleSelectionItalic() { SetSelItalic(!SelItalic()); }
void EditStylesGTK::ToggleSelectionUnderline() { SetSelUnderline(!SelUnderline()); }

bool EditStylesGTK::SelBold() { return mStyled && CoversRange(mBold, Selection()); }
bool EditStylesGTK::SelItalic() { return mStyled && CoversRange(mItalic, Selection()); }
bool EditStylesGTK::SelUnderline() { return mStyled && CoversRange(mUnderline, Selection()); }

string EditStylesGTK::SelTextFont() {
  const std::string family = ScanTagValue(TagKind::kFont, SelectionOrNextCharacter());
  // Empty means that the selection has more than one font.
  return family.empty() ? string() : FromGtk(family);
}

float EditStylesGTK::SelTextSize() {
  return SizeFromName(ScanTagValue(TagKind::kSize, SelectionOrNextCharacter()));
}

RGBAColor EditStylesGTK::SelTextColor() {
  // Mixed colours read as black, so the result alone does not tell them from text that is black
  // throughout.
  return ColorFromHex(ScanTagValue(TagKind::kColor, SelectionOrNextCharacter()));
}

void EditStylesGTK::SetSelAlignment(int64_t alignment) {
  const Range selection = Selection();
  // Does not depend on mStyled, since alignment tags exist in every pane. A bare caret aligns the
  // paragraph it stands in.
  SetAlignment(selection.start, selection.end - selection.start, alignment);
}

int64_t EditStylesGTK::SelAlignment() {
  // Only the first character of the selection counts. No tag reads as left, where GetAlignment
  // would answer the default.
  GtkTextIter start = IterAt(Selection().start);
  if (mCenter && gtk_text_iter_has_tag(&start, mCenter)) return kAlignCenter;
  if (mRight && gtk_text_iter_has_tag(&start, mRight)) return kAlignRight;
  return kAlignLeft;
}

// Style data.

string EditStylesGTK::TextStyleData() {
  StyleDataWriter writer;
  ForEachSegment(mBuffer.Get(), 0, CharacterCount(),
                 [&](const GtkTextIter& iter, int32_t start, int32_t end) {
                   // Stretches go to the writer as they come, without the joining that ReadRuns
                   // does; their lengths are in characters and add up to the whole text.
                   writer.Append(StyleOf(TaggedStyleAt(iter)), end - start);
                   return true;
                 });
  return writer.Finish();
}

int64_t EditStylesGTK::ApplyStyleData(StringRef data) {
  StyleApplier applier(*this);
  // The reader calls the applier for the stretches it finds. The applier clips each of them, so
  // data for a longer text styles only the characters that are there.
  const int64_t read = ReadStyleData(data, CharacterCount(), applier);
  return read + 1;
}

// Ranges.

void EditStylesGTK::SetBold(int64_t start, int64_t length, bool value) {
  if (mStyled) ToggleTag(mBold, Clip(start, length), value);
}
void EditStylesGTK::SetItalic(int64_t start, int64_t length, bool value) {
  if (mStyled) ToggleTag(mItalic, Clip(start, length), value);
}
void EditStylesGTK::SetUnderline(int64_t start, int64_t length, bool value) {
  if (mStyled) ToggleTag(mUnderline, Clip(start, length), value);
}
void EditStylesGTK::SetFont(int64_t start, int64_t length, const string& name) {
  ApplyFont(Clip(start, length), name);
}
void EditStylesGTK::SetSize(int64_t start, int64_t length, float size) {
  ApplySize(Clip(start, length), size);
}
void EditStylesGTK::SetTextColor(int64_t start, int64_t length, Color color) {
  ApplyColor(Clip(start, length), RGBAColor(color));
}

bool EditStylesGTK::GetBold(int64_t start, int64_t length, bool* mixed) {
  // The caller may pass null for `mixed`. A range that is bold only in part answers false.
  if (mixed) *mixed = false;
  return mStyled && CoversRange(mBold, Clip(start, length));
}
bool EditStylesGTK::GetItalic(int64_t start, int64_t length, bool* mixed) {
  if (mixed) *mixed = false;
  return mStyled && CoversRange(mItalic, Clip(start, length));
}
bool EditStylesGTK::GetUnderline(int64_t start, int64_t length, bool* mixed) {
  if (mixed) *mixed = false;
  return mStyled && CoversRange(mUnderline, Clip(start, length));
}

string EditStylesGTK::GetFont(int64_t start, int64_t length, bool* mixed) {
  if (mixed) *mixed = false;
  if (!mStyled) return {};
  const std::string family = ScanTagValue(TagKind::kFont, Clip(start, length));
  // An empty name stands for differing fonts, and also for a pane without styles.
  return family.empty() ? string() : FromGtk(family);
}

float EditStylesGTK::GetSize(int64_t start, int64_t length, bool* mixed) {
  if (mixed) *mixed = false;
  return mStyled ? SizeFromName(ScanTagValue(TagKind::kSize, Clip(start, length))) : 0;
}

Color EditStylesGTK::GetTextColor(int64_t start, int64_t length, bool* mixed) {
  if (mixed) *mixed = false;
  if (!mStyled) return 0;
  return ColorFromHex(ScanTagValue(TagKind::kColor, Clip(start, length))).ToColor();
}

// Runs.

bool EditStylesGTK::CheckRunIndex(int64_t index) {
  // Indexes count from 0. Asking for the size brings the runs up to date first, and callers give
  // up when this answers false.
  if (index >= 0 && index < Runs().Size()) return true;
  RaiseOutOfBoundsException();
  return false;
}

int64_t EditStylesGTK::RunCount() { return Runs().Size(); }

ObjectHandle EditStylesGTK::Run(int64_t index) {
  if (!CheckRunIndex(index)) return nullptr;
  RunSequence<CachedRun>& runs = Runs();
  const auto start = static_cast<int32_t>(runs.Start(index));
  const GtkTextIter from = IterAt(start);
  const GtkTextIter to = IterAt(start + static_cast<int32_t>(runs[index].length));
  // A slice, unlike plain text, keeps a placeholder for embedded objects and includes hidden text,
  // so its characters match the offsets of the run.
  const GString text(gtk_text_buffer_get_slice(mBuffer.Get(), &from, &to, true));
  return NewStyleRun(runs[index].style, string(text.get(), kEncodingUTF8));
}

ObjectHandle EditStylesGTK::RunRange(int64_t index) {
  if (!CheckRunIndex(index)) return nullptr;
  RunSequence<CachedRun>& runs = Runs();
  ObjectHandle range = NewTextRange(runs.Start(index), runs[index].length);
  VELL_CHECK_AS(range, "td");
  return range;
}

void EditStylesGTK::InsertRun(const StyleRunData& run, int64_t index) {
  if (!mStyled) return;
  RunSequence<CachedRun>& runs = Runs();
  // An index out of range is not an error here. With runs of 4, 3 and 5 characters, index 2
  // inserts at 7, any index from 3 up at 12, and a negative one at 0.
  const int64_t position = index <= 0             ? 0
                           : index >= runs.Size() ? runs.TotalLength()
                                                  : runs.Start(index);
  InsertRunAt(run, static_cast<int32_t>(position));
}

void EditStylesGTK::AppendRun(const StyleRunData& run) {
  if (mStyled) InsertRunAt(run, CharacterCount());
}

void EditStylesGTK::InsertRunAt(const StyleRunData& run, int32_t position) {
  // Declared before `change` and so destroyed after it: handlers that run when the user action
  // ends still run inside this scope.
  const EventScope scope(mPane);
  const OneChange change(mBuffer.Get());
  const std::string text = ToGtkText(run.text);
  // Comparing the count before and after tells how much was really inserted: if a pane takes 3 of
  // 10 characters at position 5, the styles go on [5, 8).
  const int32_t before = CharacterCount();
  if (!ReplaceRange({position, position}, text)) return;
  // What the buffer took, which in a pane of one line ends at the text's first line break.
  const Range range = Clip(position, CharacterCount() - before);
  // The new characters carry the tags of their neighbours; only those that differ change.
  const RangeTags over = TagsOver(range);
  // A false value takes off a style that the text picked up from the run it was put into.
  SetTag(mBold, range, run.style.bold, over);
  SetTag(mItalic, range, run.style.italic, over);
  SetTag(mUnderline, range, run.style.underline, over);
  ApplyFont(range, run.style.font, over);
  ApplySize(range, run.style.size, over);
  ApplyColor(range, RGBAColor(run.style.textColor), over);
}

void EditStylesGTK::RemoveRun(int64_t index) {
  // The index is checked first, so a bad one raises even in a pane without styles.
  if (!CheckRunIndex(index) || !mStyled) return;
  RunSequence<CachedRun>& runs = Runs();
  const auto start = static_cast<int32_t>(runs.Start(index));
  const EventScope scope(mPane);
  const OneChange change(mBuffer.Get());
  // Removes the run's characters, not just their style. Start and length are read beforehand,
  // since the deletion changes the runs.
  ReplaceRange({start, start + static_cast<int32_t>(runs[index].length)}, {});
}

// Either half may be left out: an empty range only inserts, an empty text only deletes. False
// means that the pane was closed during a step, and the caller must then stop.
bool EditStylesGTK::ReplaceRange(Range range, const std::string& text) {
  const EventScope scope(mPane);
  if (range.start < range.end) {
    GtkTextIter start = IterAt(range.start);
    GtkTextIter end = IterAt(range.end);
    gtk_text_buffer_delete(mBuffer.Get(), &start, &end);
    if (scope.Closed()) return false;
  }
  if (!text.empty()) {
    // Fetched after the deletion, which made earlier iterators invalid.
    GtkTextIter at = IterAt(range.start);
    gtk_text_buffer_insert(mBuffer.Get(), &at, text.data(), static_cast<int>(text.size()));
    if (scope.Closed()) return false;
  }
  return true;
}

// Alignment.

int64_t EditStylesGTK::GetAlignment(int64_t start, int64_t length) {
  // The first alignment tag found in the range decides. Untagged stretches are passed over, and
  // the default remains if there is no tag at all.
  int64_t alignment = kAlignDefault;
  const std::pair<GtkTextTag*, int64_t> tags[] = {
      {mLeft, kAlignLeft}, {mCenter, kAlignCenter}, {mRight, kAlignRight}};
  ForEachSegment(mBuffer.Get(), Clip(start, length).start, Clip(start, length).end,
                 [&](const GtkTextIter& iter, int32_t, int32_t) {
                   for (const auto& [tag, value] : tags) {
                     if (tag && gtk_text_iter_has_tag(&iter, tag)) {
                       alignment = value;
                       return false;
                     }
                   }
                   return true;
                 });
  return alignment;
}

void EditStylesGTK::SetAlignment(int64_t start, int64_t length, int64_t alignment) {
  GtkTextTag* kept = nullptr;
  switch (alignment) {
    case kAlignDefault:
    // The default is stored as the left tag, so GetAlignment answers 1 afterwards, not 0. An
    // unknown value changes nothing.
    case kAlignLeft: kept = mLeft; break;
    case kAlignCenter: kept = mCenter; break;
    case kAlignRight: kept = mRight; break;
    default: return;
  }
  const Range range = WholeParagraphs(Clip(start, length));
  const RangeTags over = TagsOver(range);
  // The wanted tag goes on and the other two come off, judged by one reading, since a change of
  // one does not affect the counts of the others.
  for (GtkTextTag* tag : {mLeft, mCenter, mRight}) SetTag(tag, range, tag == kept, over);
}

GtkTextTag* EditStylesGTK::AlignmentTagAt(const GtkTextIter& iter) const {
  for (GtkTextTag* tag : {mRight, mLeft, mCenter}) {
    if (tag && gtk_text_iter_has_tag(&iter, tag)) return tag;
  }
  return nullptr;
}

// GTK gives what it inserts at the edge of a tag none of it, so text that begins a paragraph, and
// text added after the last, would lose the paragraph's alignment, unless it brought one of its
// own: it takes that of the characters after it, or at the end of the text that of those before.
void EditStylesGTK::AlignInsertedText() {
  // The list is emptied before any tag changes, so each range is handled once and ranges noted
  // meanwhile go into a fresh list.
  for (const Range& inserted : std::exchange(mUnaligned, {})) {
    const Range range = Clip(inserted.start, inserted.end - inserted.start);
    if (range.start >= range.end) continue;
    const GtkTextIter first = IterAt(range.start);
    // Text inserted inside an aligned paragraph already has its tag, and pasted text may have
    // brought one.
    if (AlignmentTagAt(first)) continue;
    GtkTextIter source = IterAt(range.end);
    // Two characters typed at the start of a centred paragraph at 10 fill [10, 12) and copy the
    // alignment of character 12. Text added at the end as [20, 23) copies that of character 19.
    // With nothing before it either, the text stays untagged.
    if (!gtk_text_iter_starts_line(&first) || gtk_text_iter_is_end(&source)) {
      if (range.start == 0) continue;
      source = IterAt(range.start - 1);
    }
    if (GtkTextTag* tag = AlignmentTagAt(source)) ChangeTag(tag, range, true);
  }
}

// The view shows a paragraph in the alignment of its first character, so an alignment goes on the
// whole of each paragraph that the range touches, line end and all, and an empty range names the
// paragraph that it lies in.
EditStylesGTK::Range EditStylesGTK::WholeParagraphs(Range range) const {
  GtkTextIter start = IterAt(range.start);
  gtk_text_iter_set_line_offset(&start, 0);
  // Steps back one character so that a range ending just after a line break does not take in the
  // next paragraph. In "ab\ncd\n", [0, 3) stays as it is, [1, 4) becomes [0, 6), and an empty
  // range at 4 becomes [3, 6).
  GtkTextIter end = IterAt(range.end > range.start ? range.end - 1 : range.start);
  gtk_text_iter_forward_line(&end);
  return {Offset(start), Offset(end)};
}

string EditStylesGTK::Text() {
  // The insert and delete handlers raise the revision, so the text is copied out of the buffer
  // only after it has changed; tag changes do not count.
  if (mCachedTextRevision != mTextRevision) {
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(mBuffer.Get(), &start, &end);
    const GString text(gtk_text_buffer_get_text(mBuffer.Get(), &start, &end, false));
    mText = string(text.get(), kEncodingUTF8);
    mCachedTextRevision = mTextRevision;
  }
  return mText;
}

CharacterStyle SingleLineStyle(const FontStyle& font) {
  // The size and font make the same round trip through names as in StyleOf, so a field reports
  // them just as a text area does for untagged characters.
  return {.size = SizeFromName(SizeName(font.size)), .font = FromGtk(ToGtk(font.name))};
}

string SingleLineStyleData(const FontStyle& font, int64_t length) {
  StyleDataWriter writer;
  // A field has one style throughout, so a single run of `length` characters describes it.
  writer.Append(SingleLineStyle(font), length);
  return writer.Finish();
}

}  // namespace vell
