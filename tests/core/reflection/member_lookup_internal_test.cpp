#include "core/reflection/member_lookup.h"

#include "core/reflection/member_record.h"
#include "core/reflection/type_code.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

using vell::EnumerationName;

template <int kAnswer>
int64_t Answer(RuntimeObject*) {
  return kAnswer;
}

// What the method answers, or 0 when none is found.
int64_t Call(RuntimeObject* object, std::string_view declaration) {
  auto* method = vell::LoadObjectMethod<int64_t(RuntimeObject*)>(object, declaration);
  return method ? method(object) : 0;
}

std::string DeclarationOf(const char* signature, uint32_t flags = 0) {
  RuntimeMethod method{};
  method.name = "Name";
  method.signature = signature;
  method.flags = flags;
  method.code = Code(Answer<1>);
  return vell::BuildMethodDeclaration(method).value();
}

TEST(TypeCode, DecodesOneCodeAndLeavesTheRest) {
  const std::tuple<std::string_view, EnumerationName, const char*, const char*> cases[] = {
      {"u2s", EnumerationName::kOwn, "UInt16", "s"},
      {"i4<Weekday>b", EnumerationName::kOwn, "Weekday", "b"},
      {"i4<Weekday>", EnumerationName::kBaseType, "Int32", "<Weekday>"},
      {"t<Kind>", EnumerationName::kOwn, "Kind", ""},
      {"t<Kind>", EnumerationName::kBaseType, "", "<Kind>"},
      {"o<Window>y", EnumerationName::kBaseType, "Window", "y"},
      {"?<CString>x", EnumerationName::kOwn, "CString", "x"},
      {"o<Unclosed", EnumerationName::kOwn, "Unclosed", ""},
      {"A2so<X>", EnumerationName::kOwn, "String(,)", "o<X>"},
      {"f2e", EnumerationName::kOwn, "", "e"},
      {"qe", EnumerationName::kOwn, "", "e"},
      {"i", EnumerationName::kOwn, "", ""},
  };
  for (auto [code, naming, name, rest] : cases) {
    SCOPED_TRACE(code);
    EXPECT_EQ(vell::DecodeTypeCode(code, naming), name);
    EXPECT_EQ(code, rest);
  }
}

TEST(MemberRecord, ReadsAsADeclaration) {
  EXPECT_EQ(DeclarationOf("%%"), "Sub Name()");
  EXPECT_EQ(DeclarationOf("%s%i4&A1s", kMethodSharedFlag),
            "Shared Function Name(param0 As Int32, ByRef param1() As String) As String");
  EXPECT_EQ(DeclarationOf("%%i4s", kMethodAssignsFlag),
            "Sub Name(param0 As Int32, Assigns param1 As String)");
  EXPECT_EQ(DeclarationOf("%%vb", kMethodAssignsFlag | kMethodParamArrayFlag),
            "Sub Name(ParamArray param0 As Variant, Assigns param1 As Boolean)");
}

TEST(MemberRecord, ReportsARecordThatContradictsItself) {
  EXPECT_EQ(DeclarationOf("%%As"), "Sub Name(param0() As String)");
  EXPECT_EQ(DeclarationOf("%%", kMethodAssignsFlag), "Sub Name()");
  DeclarationOf("%%s", kMethodAssignsFlag | kMethodParamArrayFlag);
  EXPECT_EQ(vell::MethodRecordAt(nullptr, 0), nullptr);
  EXPECT_EQ(vell::MethodRecordAt(ClassNamed("WeakRef"), 1000), nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("dimensions > 0", "-1 != lastParamDeclStart",
                                              "secondLastParamDeclStart >= 0", "classDef", "item"));
}

TEST(MemberLookup, FindsTheVisibleInstanceMethodThatMatches) {
  Define({.name = "Base",
          .methods = {
              {"Size", "%i8%", Answer<1>},
              {"Size", "%i4%", Answer<2>},
              {"Make", "%i8%", Answer<3>, kMethodSharedFlag},
              {.name = "Secret", .signature = "%i8%", .code = Answer<4>, .attributes = {"hidden"}},
              {.name = "Old",
               .signature = "%i8%",
               .code = Answer<5>,
               .attributes = {"Hidden", "Deprecated"}}}});
  Define({.name = "Derived", .base = "Base", .methods = {{"Size", "%i8%", Answer<6>}}});
  const Object object = New("Derived");

  EXPECT_EQ(Call(object, "size() As Integer"), 6);
  EXPECT_EQ(Call(object, "Super .Size() As Integer"), 1);
  EXPECT_EQ(Call(object, "Size() As Int32"), 2);
  EXPECT_EQ(Call(object, "Old() As Integer"), 5);
  for (const char* text :
       {"Size() As Double", "Shared Make() As Integer", "Secret() As Integer", "Size("}) {
    EXPECT_EQ(Call(object, text), 0) << text;
  }
  EXPECT_EQ(Call(New("Base"), "Super .Size() As Integer"), 0);
  EXPECT_EQ(Call(nullptr, "Size() As Integer"), 0);
}

TEST(MemberLookup, ListsProperties) {
  const RuntimeClass* record = Define(
      {.name = "Grid",
       .properties = {{"Day", "i4<Weekday>",
                       [](RuntimeObject*, uint32_t parameter) { return parameter; }, nullptr, 7},
                      {"Cells", "A2s"}}});
  ASSERT_EQ(vell::QUIMCountClassProperties(record), 2u);
  EXPECT_EQ(vell::QUIMGetClassProperty(record, 0)->declaration, "Day As Weekday");
  EXPECT_EQ(vell::QUIMGetClassProperty(record, 0)->Get<uint32_t>(New("Grid")), 7u);
  EXPECT_EQ(vell::QUIMGetClassProperty(record, 1)->declaration, "Cells(,) As String");
  EXPECT_EQ(vell::PropertyStorageType(record->properties.entries[0]), "Int32");
  EXPECT_EQ(vell::PropertyStorageType(record->properties.entries[1]), std::nullopt);
  EXPECT_FALSE(vell::QUIMGetClassProperty(record, 2));
  EXPECT_FALSE(vell::QUIMGetClassProperty(nullptr, 0));
}

}  // namespace
}  // namespace test
