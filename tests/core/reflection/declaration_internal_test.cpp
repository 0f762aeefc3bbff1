#include "core/reflection/declaration.h"

#include "core/reflection/declaration_tokenizer.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

using vell::DeclarationTokenizer;
using vell::ParsePluginDeclaration;
using vell::Token;

std::vector<uint32_t> TokensOf(std::string_view text) {
  DeclarationTokenizer tokenizer(text);
  std::vector<uint32_t> tokens;
  for (Token token = tokenizer.Next(); token != Token::kEnd; token = tokenizer.Next()) {
    tokens.push_back(static_cast<uint32_t>(token));
  }
  EXPECT_EQ(tokenizer.Next(), Token::kEnd);
  return tokens;
}

TEST(DeclarationTokenizer, CutsTextIntoTokens) {
  const std::pair<const char*, std::vector<uint32_t>> cases[] = {
      {"If integer\tINTEGER Const ByVal Object Continue", {257, 262, 262, 307, 307, 342, 344}},
      {"Super.Foo Super .Foo \xC3\xA9t\xC3\xA9", {400, 332, '.', 400, 400}},
      {"2147483647 2147483648 00000000001 1. 1e 1e-5 .5", {401, 409, 409, 409, 409, 409, 409}},
      {"&cFF00FF &cFF00FF80 &h &o78 &b12 &x", {410, 602, 401, 401, 401, 401, 401, '&', 400}},
      {"a<>b < = <= >= := : .. ... /\n",
       {400, 406, 400, '<', '=', 405, 404, 403, ':', 408, 407, '/', '\n'}},
      {"#pragma #IF #else #endif #elseif #other", {305, 310, 311, 312, 341, '#'}},
      {"Implements PARAMARRAY interface Implementsx Each ELSE Exit End Eac",
       {318, 340, 317, 400, 327, 267, 298, 263, 400}},
      {"Shared Static Select Shares soft STEP", {321, 324, 292, 400, 343, 301}},
      {"x // note", {400}},
      {"x ' note", {400}},
      {"x Rem note", {400}},
      {"\"a\" \"open", {402, 601}},
  };
  for (const auto& [text, tokens] : cases) EXPECT_EQ(TokensOf(text), tokens) << text;
}

TEST(DeclarationTokenizer, KeepsTheTextOfWordsAndLiterals) {
  const std::string tooLong(5000, '1');
  const std::string cut(DeclarationTokenizer::kMaxTextLength, '1');
  const std::pair<std::string, std::string> cases[] = {
      {"Foo.Bar(", "Foo.Bar"},
      {"&hFFg", "&HFF"},
      {".5e3", ".5"},
      {"\"say \"\"hi\"\"\"", "say \"hi\""},
      {"DatabaseCursor", "RecordSet"},
      {"databasecursorfield", "DatabaseField"},
      {tooLong, cut},
      {'"' + tooLong + '"', cut},
      {'x' + tooLong, 'x' + cut.substr(1)},
      {'#' + tooLong, '#' + cut.substr(1)},
      {"&b" + tooLong, "&B" + cut.substr(2)},
  };
  for (const auto& [input, text] : cases) {
    DeclarationTokenizer tokenizer(input);
    tokenizer.Next();
    EXPECT_EQ(tokenizer.Text(), text);
  }
}

TEST(Declaration, HoldsItsNameParametersAndResult) {
  const auto declaration = ParsePluginDeclaration(
      "Shared Function Foo(a() As integer, ByRef b As WeakRef, Assigns c As Single = -1) As Foo()");
  ASSERT_TRUE(declaration);
  EXPECT_EQ(declaration->name, "Foo");
  ASSERT_EQ(declaration->params.size(), 3u);
  EXPECT_EQ(declaration->params[0].type.name, "Integer");
  EXPECT_TRUE(declaration->params[0].type.isArray);
  EXPECT_TRUE(declaration->params[1].isByRef);
  EXPECT_EQ(declaration->params[1].type.classRef, ClassNamed("WeakRef"));
  EXPECT_TRUE(declaration->params[2].isAssigns && declaration->params[2].hasDefault);
  EXPECT_TRUE(declaration->returnType.isArray);
  EXPECT_EQ(declaration->returnType.classRef, nullptr);
}

TEST(Declaration, AcceptsTrailingJunkButNoBrokenGrammar) {
  for (const char* text : {"Foo", "Foo junk", "Foo(Const x As Color,) ' note", "Sub Super .Foo"}) {
    EXPECT_TRUE(ParsePluginDeclaration(text)) << text;
  }
  for (const char* text :
       {"", "Sub Shared Foo()", "Super Foo", "Foo(", "Foo(a(,) As Integer)", "Foo(a Integer)",
        "Foo(a As Integer b)", "Foo(Optional a As Integer)", "Foo(ParamArray a As Integer)",
        "Foo(a As 5)", "Foo(a As Integer =", "Foo As"}) {
    EXPECT_FALSE(ParsePluginDeclaration(text)) << text;
  }
}

TEST(Declaration, MatchesByNameAndCompatibleTypes) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"foo(x As Int64, y As UInteger)", "Foo(a As Integer, b As UInt64)", true},
      {"Foo(x As Int32)", "Foo(x As Integer)", false},
      {"Foo(ByRef x As Integer)", "Foo(x As Integer)", false},
      {"Foo(x As Integer)", "Foo()", false},
      {"Foo()", "Bar()", false},
      {"Foo()", "Foo() As Integer", false},
      {"Foo(x() As Integer)", "Foo(x As Integer)", false},
      {"Foo(x As Integer)", "Foo(x() As Integer)", true},
      {"Foo(ByRef x() As Integer)", "Foo(x() As Integer)", true},
      {"Foo(x As RuntimeException)", "Foo(x As IOException)", false},
      {"Foo() As Object", "Foo() As WeakRef", true},
      {"Foo() As Object", "Foo() As Variant", true},
      {"Foo() As Object", "Foo() As NoSuchClass", false},
      {"Foo() As RuntimeException", "Foo() As IOException", true},
      {"Foo() As IOException", "Foo() As RuntimeException", false},
      {"Foo() As String()", "Foo() As String", false},
  };
  for (const auto& [requested, candidate, matches] : cases) {
    EXPECT_EQ(
        DeclarationsMatch(*ParsePluginDeclaration(requested), *ParsePluginDeclaration(candidate)),
        matches)
        << requested << " against " << candidate;
  }
}

}  // namespace
}  // namespace test
