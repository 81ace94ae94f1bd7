#pragma once
// Exception types of the runtime. Every failure that crosses the plug-in
// boundary is an rtl::Exception (or a descendant), so the host can show its
// Message(); what() gives the same text.
#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const std::string& Message() const noexcept { return FMessage; }
  void SetMessage(std::string message) { FMessage = std::move(message); }
  const char* what() const noexcept override { return FMessage.c_str(); }

 protected:
  std::string FMessage;
};

// A conversion that fails. A text that does not read as the asked type
// (StrToInt, StrToDate ...) raises its descendant EConversaoTexto
// (rtl/ConversaoTexto.h), which carries the text and the type.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Variant operations on a value of the wrong kind, or an index out of bounds.
class EVariantError : public Exception {
 public:
  using Exception::Exception;
};

// The silent abort: ends a run without a message of its own. The host treats
// it as a normal end, not as an error to show.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

[[noreturn]] inline void Abort() { throw EAbort(); }

}  // namespace rtl
