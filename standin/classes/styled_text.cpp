#include "standin/class_builder.h"
#include "standin/properties.h"
#include "vell/styled_text.h"

namespace standin {
namespace {

constexpr uint32_t kAssigns = kMethodPublicFlag | kMethodAssignsFlag;

// An attribute of a range, read as StyledText.Bold(start, length) and assigned likewise.
std::vector<Method> RangeAttribute(const char* name, const char* getSignature, Code getter,
                                   const char* setSignature, Code setter) {
  return {{name, getSignature, getter, kMethodPublicFlag}, {name, setSignature, setter, kAssigns}};
}

std::vector<Method> StyledTextMethods() {
  std::vector<Method> methods = {
      {"StyleRun", "%o<StyleRun>%i8", StyledTextRunGetter, kMethodPublicFlag},
      {"StyleRunRange", "%o<Range>%i8", TextRangeGetter, kMethodPublicFlag},
      {"InsertStyleRun", "%%o<StyleRun>i8", InsertStyledTextRun, kMethodPublicFlag},
      {"AppendStyleRun", "%%o<StyleRun>", AppendStyledTextRun, kMethodPublicFlag},
      {"RemoveStyleRun", "%%i8", RemoveStyledTextRun, kMethodPublicFlag},
      {"Paragraph", "%o<Paragraph>%i8", StyledTextParagraphGetter, kMethodPublicFlag},
      {"ParagraphAlignment", "%%i8i8", StyledTextSetAlignment, kAssigns},
      {"RTFDataBegin", "%%", StyledText_RTFDataBegin, kMethodPublicFlag},
      {"RTFDataEnd", "%%", StyledText_RTFDataEnd, kMethodPublicFlag},
  };
  for (auto&& family : {
           RangeAttribute("Bold", "%b%i8i8", StyledTextGetBold, "%%i8i8b", StyledTextSetBold),
           RangeAttribute("Italic", "%b%i8i8", StyledTextGetItalic, "%%i8i8b", StyledTextSetItalic),
           RangeAttribute("Underline", "%b%i8i8", StyledTextGetUnderline, "%%i8i8b",
                          StyledTextSetUnderline),
           RangeAttribute("Font", "%s%i8i8", StyledTextGetFont, "%%i8i8s", StyledTextSetFont),
           RangeAttribute("Size", "%f4%i8i8", StyledTextGetSize, "%%i8i8f4", StyledTextSetSize),
           RangeAttribute("TextColor", "%c%i8i8", StyledTextGetColor, "%%i8i8c",
                          StyledTextSetColor),
       }) {
    methods.insert(methods.end(), family.begin(), family.end());
  }
  return methods;
}

Property RangeProperty(const char* name, Code getter, Code setter) {
  return {name, "i8", getter, setter};
}

Properties RangeProperties() {
  return {
      RangeProperty("StartPos", kWithParameter<RangeStartPosGetter>,
                    kWithParameter<RangeStartPosSetter>),
      RangeProperty("Length", kWithParameter<RangeLengthGetter>, kWithParameter<RangeLengthSetter>),
      RangeProperty("EndPos", kWithParameter<RangeEndPosGetter>, nullptr)};
}

Properties ParagraphProperties() {
  Properties properties = RangeProperties();
  properties.push_back(RangeProperty("Alignment", kWithParameter<ParagraphAlignmentGetter>,
                                     kWithParameter<ParagraphAlignmentSetter>));
  return properties;
}

const BuiltInClasses kStyledText = {
    {.name = "StyledText",
     .construct = StyledTextClassInitializer,
     .destructor = StyledTextDestructor,
     .release = StyledTextClassFinalizer,
     .methods = StyledTextMethods(),
     .properties = {{"Text", "s", kWithParameter<StyledTextGetter>,
                     kWithParameter<StyledTextSetter>},
                    {"StyleRunCount", "i8", kWithParameter<StyledTextRunCountGetter>, nullptr},
                    {"ParagraphCount", "i8", kWithParameter<StyledTextParagraphCountGetter>,
                     nullptr}}},
    {.name = "StyleRun",
     .destructor = StyleRunDrovDestructor,
     .methods = {{"Constructor", "%%s", StyleRunDrovConstructor, kMethodPublicFlag}},
     .properties =
         {{"Bold", "b", kWithParameter<StyleRunBoldGetter>, kWithParameter<StyleRunBoldSetter>},
          {"Italic", "b", kWithParameter<StyleRunItalicGetter>,
           kWithParameter<StyleRunItalicSetter>},
          {"Underline", "b", kWithParameter<StyleRunUnderlineGetter>,
           kWithParameter<StyleRunUnderlineSetter>},
          {"TextColor", "c", kWithParameter<StyleRunTextColorGetter>,
           kWithParameter<StyleRunTextColorSetter>},
          {"Size", "f4", kWithParameter<StyleRunSizeGetter>, kWithParameter<StyleRunSizeSetter>},
          {"Font", "s", kWithParameter<StyleRunGetFont>, kWithParameter<StyleRunSetFont>},
          {"Text", "s", kWithParameter<StyleRunGetText>, kWithParameter<StyleRunSetText>}}},
    {.name = "Range", .properties = RangeProperties()},
    {.name = "Paragraph", .properties = ParagraphProperties()},
    {.name = "StyledTextPrinter",
     .methods = {{"DrawBlock", "%%i8i8i8", styledPrinterDrawBlock, kMethodPublicFlag}},
     .properties = {{"Width", "i8", kWithParameter<StyledTextPrinterWidthGetter>,
                     kWithParameter<styledPrinterWidthSetter>},
                    {"EOF", "b", kWithParameter<styledPrinterEOF>, nullptr}}},
};

}  // namespace
}  // namespace standin
