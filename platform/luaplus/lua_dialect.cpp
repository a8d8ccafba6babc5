#include "platform/luaplus/lua_dialect.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace luaplus {
namespace {

// The chunk's first line declares these from the chunk's arguments, in this order.
constexpr const char* kBitPrelude =
    "local __rvl_bor, __rvl_bxor, __rvl_band, __rvl_shl, __rvl_shr = ...; ";
constexpr int kMaxSyntaxLevels = 200;
// Operands of one operator call in the translation; a call's arguments take registers, of
// which a Lua function has 250.
constexpr size_t kMaxCallOperands = 16;

enum class Kind { Name, Number, String, Symbol, End };

struct Token {
  Kind kind;
  std::string_view text;
  int line;
};

bool IsDialectToken(const Token& token) {
  if (token.kind == Kind::Symbol) {
    return token.text == "&" || token.text == "|" || token.text == "^^" || token.text == "<<" ||
           token.text == ">>";
  }
  return token.kind == Kind::Name && token.text == "continue";
}

bool IsNewline(char c) { return c == '\n' || c == '\r'; }

// Character classes as Lua reads them in the "C" locale, without a call per byte.
struct CharClasses {
  bool name[256] = {};
  bool digit[256] = {};
  CharClasses() {
    for (int c = 0; c < 256; ++c) {
      digit[c] = c >= '0' && c <= '9';
      name[c] = digit[c] || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
  }
};
const CharClasses kClasses;

bool IsNameChar(char c) { return kClasses.name[static_cast<unsigned char>(c)]; }
bool IsDigit(char c) { return kClasses.digit[static_cast<unsigned char>(c)]; }

// Length of the symbol starting with c0 (followed by c1, c2): "...", "..", "==", "~=", "<=",
// ">=", "<<", ">>", "^^" or one character.
size_t SymbolLength(char c0, char c1, char c2) {
  switch (c0) {
    case '.':
      return c1 != '.' ? 1 : c2 == '.' ? 3 : 2;
    case '=':
    case '~':
      return c1 == '=' ? 2 : 1;
    case '<':
      return c1 == '=' || c1 == '<' ? 2 : 1;
    case '>':
      return c1 == '=' || c1 == '>' ? 2 : 1;
    case '^':
      return c1 == '^' ? 2 : 1;
    default:
      return 1;
  }
}


// Counts line ends the way Lua does: "\r\n" and "\n\r" are one.
int CountLines(std::string_view text) {
  int lines = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsNewline(text[i])) {
      if (i + 1 < text.size() && IsNewline(text[i + 1]) && text[i + 1] != text[i]) {
        ++i;
      }
      ++lines;
    }
  }
  return lines;
}

std::string ErrorAt(int line, const std::string& message) {
  return "[string \"?\"]:" + std::to_string(line) + ": " + message;
}

// End of a long bracket of the given level opening at `open`, or size when it does not close.
size_t SkipLongBracket(const char* source, size_t size, size_t open, size_t level) {
  for (size_t i = open + level + 2; i < size; ++i) {
    if (source[i] != ']') {
      continue;
    }
    size_t j = i + 1;
    while (j < size && source[j] == '=') {
      ++j;
    }
    if (j - i - 1 == level && j < size && source[j] == ']') {
      return j + 1;
    }
  }
  return size;
}

// The level of a long bracket opening at i ("[[" is 0, "[=[" is 1), or -1.
long LongBracketAt(const char* source, size_t size, size_t i) {
  if (i >= size || source[i] != '[') {
    return -1;
  }
  size_t j = i + 1;
  while (j < size && source[j] == '=') {
    ++j;
  }
  return j < size && source[j] == '[' ? static_cast<long>(j - i - 1) : -1;
}

// Neither a byte of an operator nor the word "continue" anywhere, not even in strings and
// comments: true of most data tables, and found by a plain scan far quicker than a lexer's.
bool LacksDialectBytes(const char* source, size_t size) {
  // memchr takes many bytes at a time, where a loop over the bytes takes one.
  for (const char c : {'&', '|', '^', '<', '>'}) {
    if (std::memchr(source, c, size) != nullptr) {
      return false;
    }
  }
  return std::string_view(source, size).find("continue") == std::string_view::npos;
}

// One quick pass over the source that skips strings and comments: false when no dialect form can
// be in it, which is the case for nearly every data file. A source that does not lex answers
// true, so that the full pass judges it.
bool MayHoldDialectToken(const char* source, size_t size) {
  if (LacksDialectBytes(source, size)) {
    return false;
  }
  size_t i = 0;
  while (i < size) {
    const char c = source[i];
    switch (c) {
      case '&':
      case '|':
        return true;
      case '^':
      case '<':
      case '>':
        if (i + 1 < size && source[i + 1] == c) {
          return true;
        }
        ++i;
        break;
      case '"':
      case '\'': {
        ++i;
        while (i < size && source[i] != c) {
          if (source[i] == '\n' || source[i] == '\r') {
            return true;
          }
          i += source[i] == '\\' ? 2 : 1;
        }
        if (i >= size) {
          return true;
        }
        ++i;
        break;
      }
      case '-':
        if (i + 1 < size && source[i + 1] == '-') {
          const long level = LongBracketAt(source, size, i + 2);
          if (level >= 0) {
            i = SkipLongBracket(source, size, i + 2, static_cast<size_t>(level));
          } else {
            const void* end = std::memchr(source + i, '\n', size - i);
            i = end != nullptr ? static_cast<const char*>(end) - source : size;
          }
        } else {
          ++i;
        }
        break;
      case '[': {
        const long level = LongBracketAt(source, size, i);
        i = level >= 0 ? SkipLongBracket(source, size, i, static_cast<size_t>(level)) : i + 1;
        break;
      }
      default:
        if (IsNameChar(c)) {
          const size_t start = i;
          while (i < size && IsNameChar(source[i])) {
            ++i;
          }
          if (i - start == 8 && std::memcmp(source + start, "continue", 8) == 0) {
            return true;
          }
        } else {
          ++i;
        }
        break;
    }
  }
  return false;
}

class Lexer {
 public:
  Lexer(const char* source, size_t size) : source_(source), size_(size) {}

  bool Run(std::vector<Token>* tokens, std::string* error) {
    while (true) {
      SkipBlanksAndComments();
      if (!error_.empty()) {
        break;
      }
      if (pos_ >= size_) {
        tokens->push_back({Kind::End, "<eof>", line_});
        return true;
      }
      tokens->push_back(NextToken());
      if (!error_.empty()) {
        break;
      }
    }
    *error = error_;
    return false;
  }

 private:
  char At(size_t offset = 0) const { return pos_ + offset < size_ ? source_[pos_ + offset] : '\0'; }

  void SkipNewline() {
    const char first = source_[pos_++];
    if (pos_ < size_ && IsNewline(source_[pos_]) && source_[pos_] != first) {
      ++pos_;
    }
    ++line_;
  }

  // The level of a long bracket starting at pos_ ("[[" is 0, "[=[" is 1), or -1.
  int LongBracketLevel() const {
    if (At() != '[') {
      return -1;
    }
    size_t i = 1;
    while (At(i) == '=') {
      ++i;
    }
    return At(i) == '[' ? static_cast<int>(i - 1) : -1;
  }

  // Consumes a long bracket of the given level, opening included.
  bool SkipLongBracket(int level, const char* what) {
    const int startLine = line_;
    pos_ += level + 2;
    while (pos_ < size_) {
      if (IsNewline(At())) {
        SkipNewline();
        continue;
      }
      if (At() == ']') {
        size_t i = 1;
        while (At(i) == '=') {
          ++i;
        }
        if (static_cast<int>(i - 1) == level && At(i) == ']') {
          pos_ += i + 1;
          return true;
        }
      }
      ++pos_;
    }
    error_ = ErrorAt(line_, std::string("unfinished ") + what + " (starting at line " +
                                std::to_string(startLine) + ") near '<eof>'");
    return false;
  }

  void SkipBlanksAndComments() {
    while (pos_ < size_) {
      const char c = At();
      if (IsNewline(c)) {
        SkipNewline();
      } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (c == '-' && At(1) == '-') {
        pos_ += 2;
        const int level = LongBracketLevel();
        if (level >= 0) {
          if (!SkipLongBracket(level, "long comment")) {
            return;
          }
        } else {
          while (pos_ < size_ && !IsNewline(At())) {
            ++pos_;
          }
        }
      } else {
        return;
      }
    }
  }

  Token Make(Kind kind, size_t start, int line) const {
    return {kind, std::string_view(source_ + start, pos_ - start), line};
  }

  Token NextToken() {
    const size_t start = pos_;
    const int line = line_;
    const char c = At();
    if (IsNameChar(c) && !IsDigit(c)) {
      while (pos_ < size_ && IsNameChar(source_[pos_])) {
        ++pos_;
      }
      return Make(Kind::Name, start, line);
    }
    if (IsDigit(c) || (c == '.' && IsDigit(At(1)))) {
      LexNumber();
      return Make(Kind::Number, start, line);
    }
    if (c == '"' || c == '\'') {
      LexQuoted();
      return Make(Kind::String, start, line);
    }
    const int level = LongBracketLevel();
    if (level >= 0) {
      SkipLongBracket(level, "long string");
      return Make(Kind::String, start, line);
    }
    pos_ += SymbolLength(c, At(1), At(2));
    return Make(Kind::Symbol, start, line);
  }

  // As Lua 5.1 reads a numeral; Lua itself judges whether it is well formed.
  void LexNumber() {
    while (IsDigit(At()) || At() == '.') {
      ++pos_;
    }
    if (At() == 'e' || At() == 'E') {
      ++pos_;
      if (At() == '+' || At() == '-') {
        ++pos_;
      }
    }
    while (IsNameChar(At())) {
      ++pos_;
    }
  }

  void LexQuoted() {
    const char quote = source_[pos_++];
    const size_t start = pos_ - 1;
    while (pos_ < size_) {
      const char ch = source_[pos_];
      if (ch == quote || IsNewline(ch)) {
        break;
      }
      if (ch == '\\') {
        ++pos_;
        if (pos_ >= size_) {
          break;  // a backslash ends the source: nothing follows to escape
        }
        if (IsNewline(source_[pos_])) {
          SkipNewline();
          continue;
        }
      }
      ++pos_;
    }
    if (pos_ >= size_) {
      // As Lua words it: the string runs into the end of the source.
      error_ = ErrorAt(line_, "unfinished string near '<eof>'");
      return;
    }
    if (At() != quote) {
      error_ = ErrorAt(line_, "unfinished string near '" +
                                  std::string(source_ + start, pos_ - start) + "'");
      return;
    }
    ++pos_;
  }

  const char* source_;
  size_t size_;
  size_t pos_ = 0;
  int line_ = 1;
  std::string error_;
};

struct BinaryOperator {
  const char* text;
  int left;
  int right;
  const char* function;  // null for Lua's own operators
};

constexpr int kUnaryPriority = 12;
const BinaryOperator kOperators[] = {
    {"or", 1, 1, nullptr},   {"and", 2, 2, nullptr},  {"<", 3, 3, nullptr},
    {">", 3, 3, nullptr},    {"<=", 3, 3, nullptr},   {">=", 3, 3, nullptr},
    {"~=", 3, 3, nullptr},   {"==", 3, 3, nullptr},   {"|", 4, 4, "__rvl_bor"},
    {"^^", 5, 5, "__rvl_bxor"}, {"&", 6, 6, "__rvl_band"}, {"<<", 7, 7, "__rvl_shl"},
    {">>", 7, 7, "__rvl_shr"}, {"..", 9, 8, nullptr}, {"+", 10, 10, nullptr},
    {"-", 10, 10, nullptr},  {"*", 11, 11, nullptr},  {"/", 11, 11, nullptr},
    {"%", 11, 11, nullptr},  {"^", 14, 13, nullptr},
};

const char* const kKeywords[] = {"and",    "break", "do",   "else", "elseif", "end",
                                 "false",  "for",   "function", "if", "in",   "local",
                                 "nil",    "not",   "or",   "repeat", "return", "then",
                                 "true",   "until", "while"};

bool IsKeyword(std::string_view text) {
  for (const char* keyword : kKeywords) {
    if (text == keyword) {
      return true;
    }
  }
  return false;
}

// What an output token stands for when its loop turns out to use `continue`.
enum class Mark { None, Break, Local, LocalNoValue, LocalFunction, BodyLocal };

struct Out {
  std::string text;
  int line;
  Mark mark = Mark::None;
  int loop = 0;
  int count = 0;  // names of a LocalNoValue; the declaration's index for a BodyLocal
  // Operator calls opening before this token ("__rvl_bor ("), innermost last.
  std::string opens = std::string();
};

// A local in scope. A repeat body's own locals (loop != 0) are renamed when that body is
// hoisted, so that the hoisted declaration captures no use of an outer variable of that name.
struct Binding {
  std::string_view name;
  int loop = 0;
  int index = 0;
};

struct Loop {
  int id;
  bool isRepeat;
  int blockDepth;  // depth of the loop's own body block
  bool usesContinue = false;
  bool hasBreak = false;
  std::vector<std::string> bodyLocals;  // a repeat body's own locals, visible to its `until`
};

std::string HoistedName(const std::string& name, int loop, int index) {
  return "__rvl_" + name + "_" + std::to_string(loop) + "_" + std::to_string(index);
}

// Recursive descent over Lua 5.1 with the dialect's additions; it copies tokens to the output
// and rewrites only the dialect forms, leaving the judging of everything else to Lua.
class Translator {
 public:
  explicit Translator(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  DialectTranslation Run() {
    DialectTranslation result;
    Block();
    if (error_.empty() && Current().kind != Kind::End) {
      Fail("'<eof>' expected");
    }
    if (!error_.empty()) {
      result.error = error_;
      return result;
    }
    result.changed = changed_;
    result.usesBitOperators = usesBitOperators_;
    result.renamedLocals = std::move(renamedLocals_);
    if (changed_) {
      result.text = Write();
    }
    return result;
  }

 private:
  const Token& Current() const { return failed() ? tokens_.back() : tokens_[pos_]; }
  const Token& Ahead() const {
    return pos_ + 1 < tokens_.size() && !failed() ? tokens_[pos_ + 1] : tokens_.back();
  }
  bool failed() const { return !error_.empty(); }

  bool Is(const char* text) const {
    const Token& token = Current();
    return token.kind != Kind::String && token.kind != Kind::End && token.text == text;
  }

  void Advance() {
    if (!failed() && pos_ + 1 < tokens_.size()) {
      ++pos_;
    }
  }

  void Fail(const std::string& message) {
    if (failed()) {
      return;
    }
    const Token& token = tokens_[pos_];
    error_ = ErrorAt(token.line, message + " near '" + std::string(token.text) + "'");
  }

  void Emit(std::string text, int line, Mark mark = Mark::None, int loop = 0) {
    out_.push_back({std::move(text), line, mark, loop});
  }

  void Copy() {
    if (failed()) {
      return;
    }
    Emit(std::string(Current().text), Current().line);
    Advance();
  }

  void Expect(const char* text) {
    if (!Is(text)) {
      Fail(std::string("'") + text + "' expected");
      return;
    }
    Copy();
  }

  void ExpectName() {
    if (Current().kind != Kind::Name || IsKeyword(Current().text)) {
      Fail("<name> expected");
      return;
    }
    Copy();
  }

  int LastLine() const { return out_.empty() ? 1 : out_.back().line; }

  bool Enter() {
    if (++depth_ > kMaxSyntaxLevels) {
      Fail("chunk has too many syntax levels");
    }
    return !failed();
  }

  bool BlockFollows() const {
    return Current().kind == Kind::End || Is("else") || Is("elseif") || Is("end") || Is("until");
  }

  void Block() {
    const size_t scope = scope_.size();
    BlockKeepingScope();
    scope_.resize(scope);
  }

  // The statements of a block whose locals stay in scope after it (a repeat body's `until`).
  void BlockKeepingScope() {
    ++blockDepth_;
    while (!failed() && !BlockFollows()) {
      Statement();
    }
    --blockDepth_;
  }

  void Declare(std::string_view name) { scope_.push_back({name, 0, 0}); }

  // A name read or assigned as a variable: a use of a repeat body's own local is marked so
  // that it follows the local's renaming.
  void CopyVariable() {
    if (Current().kind != Kind::Name || IsKeyword(Current().text)) {
      Fail("<name> expected");
      return;
    }
    for (auto binding = scope_.rbegin(); binding != scope_.rend(); ++binding) {
      if (binding->name == Current().text) {
        if (binding->loop != 0) {
          out_.push_back({std::string(Current().text), Current().line, Mark::BodyLocal,
                          binding->loop, binding->index});
          Advance();
          return;
        }
        break;
      }
    }
    Copy();
  }

  Loop* InnermostLoop() { return loops_.empty() ? nullptr : &loops_.back(); }

  bool IsContinueStatement() const {
    if (Current().kind != Kind::Name || Current().text != "continue") {
      return false;
    }
    const Token& next = Ahead();
    if (next.kind == Kind::String) {
      return false;
    }
    static const char* const kFollowers[] = {"=", ",", ".", "[", "(", ":", "{"};
    for (const char* follower : kFollowers) {
      if (next.kind == Kind::Symbol && next.text == follower) {
        return false;
      }
    }
    return true;
  }

  void Statement() {
    if (!Enter()) {
      return;
    }
    if (Is(";")) {
      Copy();
    } else if (Is("if")) {
      Copy();
      Expression(0);
      Expect("then");
      Block();
      while (Is("elseif")) {
        Copy();
        Expression(0);
        Expect("then");
        Block();
      }
      if (Is("else")) {
        Copy();
        Block();
      }
      Expect("end");
    } else if (Is("while")) {
      Copy();
      Expression(0);
      Expect("do");
      LoopBody(false);
      Expect("end");
    } else if (Is("do")) {
      Copy();
      Block();
      Expect("end");
    } else if (Is("for")) {
      ForStatement();
    } else if (Is("repeat")) {
      Copy();
      LoopBody(true);
    } else if (Is("function")) {
      Copy();
      CopyVariable();
      while (Is(".")) {
        Copy();
        ExpectName();
      }
      if (Is(":")) {
        Copy();
        ExpectName();
      }
      FunctionBody();
    } else if (Is("local")) {
      LocalStatement();
    } else if (Is("return")) {
      Copy();
      if (!BlockFollows() && !Is(";")) {
        ExpressionList();
      }
    } else if (Is("break")) {
      Loop* loop = InnermostLoop();
      if (loop != nullptr) {
        loop->hasBreak = true;
        Emit("break", Current().line, Mark::Break, loop->id);
        Advance();
      } else {
        Copy();  // Lua reports the stray break itself
      }
    } else if (IsContinueStatement()) {
      Loop* loop = InnermostLoop();
      if (loop == nullptr) {
        Fail("no loop to continue");
        return;
      }
      loop->usesContinue = true;
      changed_ = true;
      // Leaves the wrapping inner loop; "do ... end" makes it legal anywhere in a block.
      Emit("do break end", Current().line);
      Advance();
    } else {
      ExpressionStatement();
    }
    --depth_;
  }

  void ForStatement() {
    Copy();
    // The control variables come into scope in the body only.
    std::vector<std::string_view> controls{Current().text};
    ExpectName();
    if (Is("=")) {
      Copy();
      Expression(0);
      Expect(",");
      Expression(0);
      if (Is(",")) {
        Copy();
        Expression(0);
      }
    } else {
      while (Is(",")) {
        Copy();
        controls.push_back(Current().text);
        ExpectName();
      }
      Expect("in");
      ExpressionList();
    }
    Expect("do");
    const size_t scope = scope_.size();
    for (std::string_view name : controls) {
      Declare(name);
    }
    LoopBody(false);
    scope_.resize(scope);
    Expect("end");
  }

  void LocalStatement() {
    Loop* loop = InnermostLoop();
    const bool hoistable = loop != nullptr && loop->isRepeat && loop->blockDepth == blockDepth_;
    const int loopId = hoistable ? loop->id : 0;
    const int line = Current().line;
    Advance();
    if (Is("function")) {
      Emit("local", line, hoistable ? Mark::LocalFunction : Mark::None, loopId);
      Copy();
      scope_.push_back(LocalName(loopId));  // in scope in its own body
      FunctionBody();
      return;
    }
    Emit("local", line, hoistable ? Mark::Local : Mark::None, loopId);
    std::vector<Binding> names;
    do {
      if (!names.empty()) {
        Copy();
      }
      names.push_back(LocalName(loopId));
    } while (Is(","));
    if (Is("=")) {
      Copy();
      ExpressionList();
    } else if (hoistable) {
      out_.push_back(
          {"", LastLine(), Mark::LocalNoValue, loopId, static_cast<int>(names.size())});
    }
    // The values are read before the new locals come into scope.
    scope_.insert(scope_.end(), names.begin(), names.end());
  }

  // The name a local statement declares; a hoistable one is recorded with its loop.
  Binding LocalName(int loopId) {
    if (loopId == 0 || Current().kind != Kind::Name || IsKeyword(Current().text)) {
      const Binding binding{Current().text};
      ExpectName();
      return binding;
    }
    std::vector<std::string>& locals = InnermostLoop()->bodyLocals;
    const Binding binding{Current().text, loopId, static_cast<int>(locals.size())};
    locals.emplace_back(Current().text);
    out_.push_back({locals.back(), Current().line, Mark::BodyLocal, loopId, binding.index});
    Advance();
    return binding;
  }

  void ExpressionStatement() {
    SuffixedExpression();
    if (Is("=") || Is(",")) {
      while (Is(",")) {
        Copy();
        SuffixedExpression();
      }
      Expect("=");
      ExpressionList();
    }
  }

  // The body of a loop up to (not including) its "end" or "until". When it uses `continue`,
  // the body is wrapped in "repeat ... until true" so that `continue` is a break out of that
  // wrapper, and a real break sets a flag that breaks the outer loop after it.
  void LoopBody(bool isRepeat) {
    const int id = ++loopCount_;
    Loop started;
    started.id = id;
    started.isRepeat = isRepeat;
    started.blockDepth = blockDepth_ + 1;
    loops_.push_back(std::move(started));
    const size_t bodyStart = out_.size();
    const int headerLine = LastLine();
    const size_t scope = scope_.size();
    BlockKeepingScope();
    const size_t bodyEnd = out_.size();
    const int bodyEndLine = LastLine();
    Loop loop = std::move(loops_.back());
    loops_.pop_back();
    if (isRepeat) {
      // The condition sees the body's locals.
      Expect("until");
      Expression(0);
    }
    scope_.resize(scope);
    if (!loop.usesContinue || failed()) {
      return;
    }
    const std::string flag = "__rvl_break" + std::to_string(id);
    for (size_t i = bodyStart; i < out_.size(); ++i) {
      Out& token = out_[i];
      if (token.loop != id) {
        continue;
      }
      switch (token.mark) {
        case Mark::Break:
          token.text = "do " + flag + " = true break end";
          break;
        case Mark::Local:
          token.text.clear();
          break;
        case Mark::LocalNoValue:
          token.text = "= nil";
          for (int n = 1; n < token.count; ++n) {
            token.text += ", nil";
          }
          break;
        case Mark::LocalFunction:
          // "local function f" becomes "f = function"
          token.text = HoistedName(out_[i + 2].text, id, out_[i + 2].count) + " =";
          out_[i + 2].text.clear();
          out_[i + 2].mark = Mark::None;
          break;
        case Mark::BodyLocal:
          token.text = HoistedName(token.text, id, token.count);
          break;
        case Mark::None:
          break;
      }
    }
    std::string head;
    if (loop.hasBreak) {
      head += "local " + flag + " = false ";
    }
    if (!loop.bodyLocals.empty()) {
      head += "local ";
      for (size_t n = 0; n < loop.bodyLocals.size(); ++n) {
        std::string hoisted = HoistedName(loop.bodyLocals[n], id, static_cast<int>(n));
        head += (n > 0 ? ", " : "") + hoisted;
        renamedLocals_.emplace_back(std::move(hoisted), loop.bodyLocals[n]);
      }
      head += " ";
    }
    head += "repeat";
    std::string tail = "until true";
    if (loop.hasBreak) {
      tail += " if " + flag + " then break end";
    }
    out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(bodyEnd), Out{tail, bodyEndLine});
    out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(bodyStart), Out{head, headerLine});
  }

  void FunctionBody() {
    // `break` and `continue` never reach through a function to an enclosing loop.
    std::vector<Loop> outerLoops;
    outerLoops.swap(loops_);
    const size_t scope = scope_.size();
    Expect("(");
    while (!failed() && !Is(")")) {
      if (Is("...") || Is(",")) {
        Copy();
      } else {
        Declare(Current().text);
        ExpectName();
      }
    }
    Expect(")");
    Block();
    Expect("end");
    scope_.resize(scope);
    loops_.swap(outerLoops);
  }

  void ExpressionList() {
    Expression(0);
    while (Is(",")) {
      Copy();
      Expression(0);
    }
  }

  const BinaryOperator* CurrentBinaryOperator() const {
    const Token& token = Current();
    if (token.kind != Kind::Symbol && token.kind != Kind::Name) {
      return nullptr;
    }
    for (const BinaryOperator& op : kOperators) {
      if (token.text == op.text) {
        return &op;
      }
    }
    return nullptr;
  }

  // Precedence climbing as Lua's own parser does it: operands of an operator binding tighter
  // than `limit` are parsed here. A dialect operator's left operand is everything emitted
  // since `start`; a run of the same dialect operator becomes calls of its function (see
  // CloseChain).
  void Expression(int limit) {
    if (!Enter()) {
      return;
    }
    const size_t start = out_.size();
    if (Is("not") || Is("-") || Is("#")) {
      Copy();
      Expression(kUnaryPriority);
    } else {
      SimpleExpression();
    }
    Chain chain;
    for (const BinaryOperator* op = CurrentBinaryOperator(); op != nullptr && op->left > limit;
         op = CurrentBinaryOperator()) {
      if (failed()) {
        break;
      }
      if (chain.op != nullptr && op != chain.op) {
        CloseChain(&chain);
      }
      if (op->function == nullptr) {
        Copy();
        Expression(op->right);
        continue;
      }
      changed_ = true;
      usesBitOperators_ = true;
      if (chain.op == nullptr) {
        chain.op = op;
        chain.operands.assign(1, start);
        chain.separators.clear();
      }
      chain.separators.push_back(out_.size());
      Emit(",", Current().line);
      Advance();
      chain.operands.push_back(out_.size());
      Expression(op->right);
    }
    if (chain.op != nullptr) {
      CloseChain(&chain);
    }
    --depth_;
  }

  // Where the operands of a run of one dialect operator begin in the output, and the "," that
  // stands for each operator between them.
  struct Chain {
    const BinaryOperator* op = nullptr;
    std::vector<size_t> operands;
    std::vector<size_t> separators;
  };

  // Turns the run into calls of the operator's function with several operands each, opened on
  // the operands' first tokens and closed on the separators, so that the output never moves and
  // a long chain stays within Lua's syntax levels and registers: `|`, `^^` and `&` associate, so
  // their operands are grouped into a shallow tree; a shift applies its counts in order, so each
  // call takes the previous one's result and the next counts.
  void CloseChain(Chain* chain) {
    const size_t count = chain->operands.size();
    if (!failed()) {
      std::vector<int> opens(count, 0);
      std::vector<int> closes(count, 0);
      const std::string_view name = chain->op->text;
      if (name == "<<" || name == ">>") {
        const size_t calls = (count - 2) / (kMaxCallOperands - 1) + 1;
        opens[0] = static_cast<int>(calls);
        for (size_t call = 1; call <= calls; ++call) {
          ++closes[std::min(call * (kMaxCallOperands - 1), count - 1)];
        }
      } else {
        GroupOperands(0, count, &opens, &closes);
      }
      const std::string open = std::string(chain->op->function) + " (";
      for (size_t i = 0; i < count; ++i) {
        std::string& text = out_[chain->operands[i]].opens;
        for (int n = 0; n < opens[i]; ++n) {
          text.insert(0, open);
        }
        if (i + 1 < count) {
          out_[chain->separators[i]].text.insert(0, std::string(closes[i], ')'));
        }
      }
      Emit(std::string(closes[count - 1], ')'), LastLine());
    }
    chain->op = nullptr;
  }

  // One call over the operands lo..hi, whose arguments are the operands themselves or, when
  // there are too many, calls over runs of them.
  static void GroupOperands(size_t lo, size_t hi, std::vector<int>* opens,
                            std::vector<int>* closes) {
    const size_t count = hi - lo;
    if (count < 2) {
      return;
    }
    ++(*opens)[lo];
    ++(*closes)[hi - 1];
    size_t span = 1;
    while ((count + span - 1) / span > kMaxCallOperands) {
      span *= kMaxCallOperands;
    }
    if (span == 1) {
      return;
    }
    for (size_t at = lo; at < hi; at += span) {
      GroupOperands(at, std::min(at + span, hi), opens, closes);
    }
  }

  void SimpleExpression() {
    const Token& token = Current();
    if (token.kind == Kind::Number || token.kind == Kind::String || Is("nil") || Is("true") ||
        Is("false") || Is("...")) {
      Copy();
    } else if (Is("{")) {
      TableConstructor();
    } else if (Is("function")) {
      Copy();
      FunctionBody();
    } else {
      SuffixedExpression();
    }
  }

  void SuffixedExpression() {
    if (Is("(")) {
      Copy();
      Expression(0);
      Expect(")");
    } else if (Current().kind == Kind::Name && !IsKeyword(Current().text)) {
      CopyVariable();
    } else {
      Fail("unexpected symbol");
      return;
    }
    while (!failed()) {
      if (Is(".")) {
        Copy();
        ExpectName();
      } else if (Is("[")) {
        Copy();
        Expression(0);
        Expect("]");
      } else if (Is(":")) {
        Copy();
        ExpectName();
        CallArguments();
      } else if (Is("(") || Is("{") || Current().kind == Kind::String) {
        CallArguments();
      } else {
        return;
      }
    }
  }

  void CallArguments() {
    if (Current().kind == Kind::String) {
      Copy();
    } else if (Is("{")) {
      TableConstructor();
    } else if (Is("(")) {
      Copy();
      if (!Is(")")) {
        ExpressionList();
      }
      Expect(")");
    } else {
      Fail("function arguments expected");
    }
  }

  void TableConstructor() {
    Expect("{");
    while (!failed() && !Is("}")) {
      if (Is("[")) {
        Copy();
        Expression(0);
        Expect("]");
        Expect("=");
        Expression(0);
      } else if (Current().kind == Kind::Name && Ahead().kind == Kind::Symbol &&
                 Ahead().text == "=") {
        Copy();
        Copy();
        Expression(0);
      } else {
        Expression(0);
      }
      if (Is(",") || Is(";")) {
        Copy();
      } else {
        break;
      }
    }
    Expect("}");
  }

  // Every token goes on its original line, so Lua's line numbers stay those of the source.
  std::string Write() const {
    std::string text;
    int line = 1;
    bool lineStart = true;
    if (usesBitOperators_) {
      text += kBitPrelude;
      lineStart = false;
    }
    for (const Out& token : out_) {
      if (token.text.empty() && token.opens.empty()) {
        continue;
      }
      while (line < token.line) {
        text += '\n';
        ++line;
        lineStart = true;
      }
      if (!lineStart) {
        text += ' ';
      }
      text += token.opens;
      text += token.text;
      line += CountLines(token.text);
      lineStart = false;
    }
    text += '\n';
    return text;
  }

  std::vector<Token> tokens_;
  size_t pos_ = 0;
  std::vector<Out> out_;
  std::vector<Loop> loops_;
  std::vector<Binding> scope_;
  std::vector<std::pair<std::string, std::string>> renamedLocals_;
  std::string error_;
  int depth_ = 0;
  int blockDepth_ = 0;
  int loopCount_ = 0;
  bool changed_ = false;
  bool usesBitOperators_ = false;
};

bool IsBinaryChunk(const char* source, size_t size) { return size > 0 && source[0] == '\033'; }

bool HasDialectToken(const std::vector<Token>& tokens) {
  for (const Token& token : tokens) {
    if (IsDialectToken(token)) {
      return true;
    }
  }
  return false;
}

}  // namespace

DialectTranslation TranslateDialect(const char* source, size_t size) {
  DialectTranslation result;
  if (IsBinaryChunk(source, size) || !MayHoldDialectToken(source, size)) {
    return result;
  }
  std::vector<Token> tokens;
  Lexer lexer(source, size);
  std::string lexError;
  // A standard file goes to Lua untouched, so that Lua judges (and words) its errors itself.
  const bool lexed = lexer.Run(&tokens, &lexError);
  if (!HasDialectToken(tokens)) {
    return result;
  }
  if (!lexed) {
    result.error = lexError;
    return result;
  }
  return Translator(std::move(tokens)).Run();
}

std::string RestoreLocalNames(const DialectTranslation& translation, std::string message) {
  for (const auto& [renamed, original] : translation.renamedLocals) {
    size_t at = 0;
    while ((at = message.find(renamed, at)) != std::string::npos) {
      const size_t end = at + renamed.size();
      // A whole name only: "__rvl_x_1_1" is not inside "__rvl_x_1_10".
      const bool whole = (at == 0 || !IsNameChar(message[at - 1])) &&
                         (end == message.size() || !IsNameChar(message[end]));
      if (whole) {
        message.replace(at, renamed.size(), original);
        at += original.size();
      } else {
        at = end;
      }
    }
  }
  return message;
}

}  // namespace luaplus
