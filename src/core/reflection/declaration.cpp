#include "core/reflection/declaration.h"

#include <algorithm>

#include "base/bytes.h"
#include "core/object/class_record.h"
#include "core/reflection/class_cache.h"
#include "core/reflection/declaration_tokenizer.h"

namespace vell {
namespace {

const char* BuiltInTypeName(Token token) {
  switch (token) {
    case Token::kIntegerType: return "Integer";
    case Token::kBooleanType: return "Boolean";
    case Token::kColorType: return "Color";
    case Token::kStringType: return "String";
    case Token::kDoubleType: return "Double";
    case Token::kSingleType: return "Single";
    case Token::kObjectType: return "Object";
    default: return nullptr;
  }
}

// A recursive-descent parser that looks one token ahead.
class DeclarationParser {
 public:
  explicit DeclarationParser(std::string_view text) : mTokenizer(text), mToken(mTokenizer.Next()) {}

  bool ParseDeclaration(PluginDeclaration& declaration) {
    Accept(Token::kShared);
    if (!Accept(Token::kSub)) Accept(Token::kFunction);
    declaration.isSuper = Accept(Token::kSuper);
    if (declaration.isSuper && !Accept(Token::kPeriod)) return false;
    if (!ParseName(declaration.name)) return false;
    if (Accept(Token::kOpenParenthesis) && !ParseParameters(declaration.params)) return false;

    if (!Accept(Token::kAs)) return true;
    if (!ParseType(declaration.returnType)) return false;
    declaration.returnType.isArray = Accept(Token::kOpenParenthesis);
    return true;
  }

 private:
  bool ParseParameters(std::vector<PluginDeclParam>& params) {
    while (!Accept(Token::kCloseParenthesis)) {
      if (!ParseParameter(params.emplace_back())) return false;
      if (!Accept(Token::kComma) && mToken != Token::kCloseParenthesis) return false;
    }
    return true;
  }

  bool ParseParameter(PluginDeclParam& param) {
    param.isByRef = mToken == Token::kByRef;
    param.isExtends = mToken == Token::kExtends;
    param.isAssigns = mToken == Token::kAssigns;
    if (param.isByRef || param.isExtends || param.isAssigns || mToken == Token::kByVal) Advance();

    if (!ParseName(param.name)) return false;
    param.type.isArray = Accept(Token::kOpenParenthesis);
    if (param.type.isArray && !Accept(Token::kCloseParenthesis)) return false;
    if (!Accept(Token::kAs) || !ParseType(param.type)) return false;

    param.hasDefault = Accept(Token::kEquals);
    if (param.hasDefault) {
      Accept(Token::kMinus);
      Advance();
    }
    return true;
  }

  bool ParseType(PluginDeclType& type) {
    if (const char* name = BuiltInTypeName(mToken)) {
      type.name = name;
      Advance();
      return true;
    }
    if (!ParseName(type.name)) return false;
    type.classRef = FindPluginClassCached(type.name);
    return true;
  }

  bool ParseName(std::string& name) {
    if (mToken != Token::kIdentifier) return false;
    name = mTokenizer.Text();
    Advance();
    return true;
  }

  bool Accept(Token token) {
    if (mToken != token) return false;
    Advance();
    return true;
  }

  void Advance() { mToken = mTokenizer.Next(); }

  DeclarationTokenizer mTokenizer;
  Token mToken;
};

std::string_view CanonicalTypeName(std::string_view name) {
  if (EqualsIgnoringCase(name, "Integer")) return "Int64";
  if (EqualsIgnoringCase(name, "UInteger")) return "UInt64";
  return name;
}

bool ReturnTypesCompatible(const PluginDeclType& requested, const PluginDeclType& candidate) {
  const bool sameName = TypeNamesEquivalent(requested.name, candidate.name);
  if (requested.isArray) return candidate.isArray && sameName;
  if (EqualsIgnoringCase(requested.name, "Object")) {
    if (candidate.classRef || EqualsIgnoringCase(candidate.name, "Variant")) return true;
  }
  if (!requested.classRef || !candidate.classRef) return sameName;
  return DescendsFrom(candidate.classRef, requested.classRef);
}

// A scalar request also matches an array candidate; existing plug-ins rely on it.
bool ParamsCompatible(const PluginDeclParam& requested, const PluginDeclParam& candidate) {
  if (!TypeNamesEquivalent(requested.type.name, candidate.type.name)) return false;
  return requested.type.isArray ? candidate.type.isArray : requested.isByRef == candidate.isByRef;
}

}  // namespace

std::optional<PluginDeclaration> ParsePluginDeclaration(std::string_view text) {
  PluginDeclaration declaration;
  if (!DeclarationParser(text).ParseDeclaration(declaration)) return std::nullopt;
  return declaration;
}

bool DeclarationsMatch(const PluginDeclaration& requested, const PluginDeclaration& candidate) {
  return EqualsIgnoringCase(requested.name, candidate.name) &&
         ReturnTypesCompatible(requested.returnType, candidate.returnType) &&
         std::ranges::equal(requested.params, candidate.params, ParamsCompatible);
}

bool TypeNamesEquivalent(std::string_view a, std::string_view b) {
  return EqualsIgnoringCase(CanonicalTypeName(a), CanonicalTypeName(b));
}

}  // namespace vell
