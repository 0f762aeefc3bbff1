// The language's StyledText: a text with its style runs and paragraphs, reached through a
// StyledTextDelegate.
#pragma once

#include "core/object/class_decl.h"
#include "ui/textedit/styled_text_delegate.h"

namespace vell {

struct StyledTextData : RuntimeObject {
  StyledTextDelegate* delegate = nullptr;
  bool owns = false;  // The object made its delegate and deletes it.
};

extern ClassDecl<StyledTextData> StyledTextClass;

// Makes a StyledText work on `delegate` instead of its own runs, which go. It uses the delegate
// until either goes; Nil and a StyledText that works on it already are left alone.
void AttachStyledText(RuntimeObject* styledText, StyledTextDelegate& delegate);

// A new StyledText that works on `delegate`. Nil, with NilObjectException pending, when the
// application has no StyledText class.
ObjectHandle NewStyledTextOn(StyledTextDelegate& delegate);

}  // namespace vell
