/*
 * Compiles script Pascal source, by recursive descent, into trees of statement and expression
 * nodes gathered in a TfsCompiledProgram. Token() and Next() step through the lexer's tokens.
 * CompileProgram reads an optional program header, then global var, const and routine sections,
 * then the main begin…end block. Globals go both to FDeclared, for lookup, and to FProgram.items,
 * which owns them; a routine's parameters, locals and result live in FScope only while its body
 * compiles. FSyntaxOnly and FConstantOnly change how names in expressions are treated, and
 * DepthGuard records the deepest nesting of each body.
 */
#include "report/script/PascalCompiler.h"

#include "report/script/ScriptLimits.h"
#include "report/script/ScriptMessages.h"
#include "report/script/TfsMethodHelper.h"
#include "report/script/TfsProcVariable.h"
#include "report/script/TfsScript.h"

namespace {

// Wraps a name in single quotes so it can be appended to an error message, as in kSIdRedeclared +
// 'Name'.
QString quoted(const QString& name)
{
    return u'\'' + name + u'\'';
}

// True for the static types that can take neither a member selector nor an index; CompileSelectors
// rejects both on them, while btString gets its own handling there.
bool isScalar(TfsBaseType type)
{
    return type == btInteger || type == btFloat || type == btDate || type == btBoolean;
}

// The token kind is part of the match because operators such as "in", "or" and "div" come as
// keywords and the others as symbols.
struct OperatorSpelling {
    TfsTokenKind kind;
    const char* text;
    TfsOperator op;
};

// One table per precedence level: relational (including "in"), additive (including "or" and
// "xor"), and multiplicative (including "div", "mod", "and", "shl" and "shr").
const OperatorSpelling kRelational[] = {
    {tkSymbol, "=", opEqual},        {tkSymbol, "<>", opNotEqual}, {tkSymbol, "<", opLess},
    {tkSymbol, "<=", opLessOrEqual}, {tkSymbol, ">", opGreater},   {tkSymbol, ">=", opGreaterOrEqual},
    {tkKeyword, "in", opIn},
};
const OperatorSpelling kAdditive[] = {
    {tkSymbol, "+", opAdd}, {tkSymbol, "-", opSubtract}, {tkKeyword, "or", opOr}, {tkKeyword, "xor", opXor}};
const OperatorSpelling kMultiplicative[] = {{tkSymbol, "*", opMultiply},     {tkSymbol, "/", opDivide},
                                            {tkKeyword, "div", opIntDivide}, {tkKeyword, "mod", opModulo},
                                            {tkKeyword, "and", opAnd},       {tkKeyword, "shl", opShl},
                                            {tkKeyword, "shr", opShr}};

// Returns the first entry whose kind and text equal the token's, or null. A null result is what
// ends the operator loops in CompileExpression, CompileSimpleExpression and CompileTerm.
template <size_t N>
const OperatorSpelling* findOperator(const OperatorSpelling (&table)[N], const TfsToken& token)
{
    for (const OperatorSpelling& spelling : table)
        if (token.kind == spelling.kind && token.text == QLatin1String(spelling.text))
            return &spelling;
    return nullptr;
}

// Operators of one level form a single flat ChainNode instead of nested binary nodes, so "a + b -
// c" becomes ChainNode(a, [(+, b), (-, c)]). With no links the operand comes back unchanged,
// keeping its own node.
ExprPtr chainOf(ExprPtr first, std::vector<ChainNode::Link> links)
{
    if (links.empty())
        return first;
    return std::make_unique<ChainNode>(std::move(first), std::move(links));
}

} // namespace

// Counts nesting while the compiler recurses: the constructor raises FDepth and lifts FMaxDepth to
// the new peak, and the destructor lowers FDepth again, also while a Fail exception unwinds. For
// "x := (y)" the statement, the designator for x, the expression and the parenthesised
// expression's designator for y reach a depth of 4.
struct PascalCompiler::DepthGuard {
    explicit DepthGuard(PascalCompiler& compiler) : FCompiler(compiler)
    {
        FCompiler.FMaxDepth = std::max(FCompiler.FMaxDepth, ++FCompiler.FDepth);
    }
    ~DepthGuard() { --FCompiler.FDepth; }
    PascalCompiler& FCompiler;
    NestingScope FNesting;
};

PascalCompiler::PascalCompiler(const QString& source, TfsScript& script, bool extendedCharset)
    : FLexer(source, extendedCharset), FScript(script)
{
}

// Reports at the current token. Both overloads always throw, so code after a Fail call never runs,
// which is why functions that end in Fail need no return.
void PascalCompiler::Fail(const char* message) const
{
    Fail(QString::fromLatin1(message), Token());
}

void PascalCompiler::Fail(const QString& message, const TfsToken& at) const
{
    throw TfsCompileError{message, at.line, at.column};
}

// Consumes the symbol only when it is there; otherwise fails at the current token with the given
// message.
void PascalCompiler::ExpectSymbol(const char* symbol, const char* message)
{
    if (!Token().IsSymbol(symbol))
        Fail(message);
    Next();
}

void PascalCompiler::ExpectKeyword(const char* keyword, const char* message)
{
    if (!Token().IsKeyword(keyword))
        Fail(message);
    Next();
}

// Returns the identifier's text as written and moves past it.
QString PascalCompiler::ExpectIdentifier()
{
    if (Token().kind != tkIdentifier)
        Fail(kSIdentifierExpected);
    const QString name = Token().text;
    Next();
    return name;
}

// ---- program and declarations ----

TfsCompiledProgram PascalCompiler::CompileProgram()
{
    try {
        // The program name is read but not kept.
        if (Token().IsKeyword("program")) {
            Next();
            ExpectIdentifier();
            ExpectSymbol(";", kSSemicolonExpected);
        }
        CompileDeclarations(true);
        ExpectKeyword("begin", kSBeginExpected);
        // Reset here so that mainDepth covers only the main block and not the routine bodies
        // compiled among the declarations.
        FDepth = FMaxDepth = 0;
        // CompileStatements stops at "end" without consuming it, so Next() steps over it before
        // the closing period is checked.
        StmtList main = CompileStatements({"end"}, kSEndExpected);
        Next();
        if (!Token().IsSymbol("."))
            Fail(kSPointExpected);
        FProgram.main = std::make_unique<CompoundStmt>(std::move(main));
        FProgram.mainDepth = FMaxDepth;
    } catch (const ScriptLimitError& error) {
        Fail(error.message(), Token());
    }
    return std::move(FProgram);
}

TfsMethodDeclaration PascalCompiler::CompileDeclaration()
{
    TfsMethodDeclaration declaration;
    // Reads one routine header without a body. "macrofunction" is not a keyword, so it is matched
    // as an identifier in any letter case; a macro also counts as a function. For "function F(a:
    // Integer): String;" this gives a function named F with one parameter and the result type name
    // "String".
    if (Token().kind == tkIdentifier &&
        Token().text.compare(QLatin1String("macrofunction"), Qt::CaseInsensitive) == 0) {
        declaration.isMacro = declaration.isFunction = true;
    } else if (Token().IsKeyword("function")) {
        declaration.isFunction = true;
    } else if (!Token().IsKeyword("procedure")) {
        Fail(kSStatementExpected);
    }
    Next();
    declaration.name = ExpectIdentifier();
    if (Token().IsSymbol("("))
        declaration.parameters = CompileParameters();
    if (declaration.isFunction) {
        ExpectSymbol(":", kSColonExpected);
        // The type's text is taken before CompileType consumes it, so for an array type the name
        // is just "array".
        declaration.resultTypeName = Token().text;
        CompileType();
    }
    if (Token().IsSymbol(";"))
        Next();
    // Only the end of the text may follow the header and its optional semicolon.
    if (Token().kind != tkEnd)
        Fail(kSSemicolonExpected);
    return declaration;
}

void PascalCompiler::CompileDeclarations(bool global)
{
    // Sections may come in any order and any number; the loop returns at the first token that
    // opens none. Routines are accepted only at global level, so inside a routine a "procedure"
    // reaches the check for "begin" and fails there.
    for (;;) {
        if (Token().IsKeyword("var")) {
            Next();
            CompileVarSection(global);
        } else if (Token().IsKeyword("const")) {
            Next();
            CompileConstSection(global);
        } else if (global && (Token().IsKeyword("procedure") || Token().IsKeyword("function"))) {
            CompileRoutine();
        } else {
            return;
        }
    }
}

void PascalCompiler::CompileVarSection(bool global)
{
    // One var section holds several "names : type;" groups and continues while the next token is
    // an identifier. The type is compiled once per group and shared by all its names.
    do {
        QList<TfsToken> names;
        for (;;) {
            if (Token().kind != tkIdentifier)
                Fail(kSIdentifierExpected);
            names.append(Token());
            Next();
            if (!Token().IsSymbol(","))
                break;
            Next();
        }
        ExpectSymbol(":", kSColonExpected);
        const QString typeName = Token().text;
        const TfsTypeInfo type = CompileType();
        ExpectSymbol(";", kSSemicolonExpected);
        for (const TfsToken& name : names) {
            // Each name is checked before it is added, so a repeated name in one list, as in "a,
            // a: Integer", fails on the second occurrence.
            CheckRedeclaration(name.text, name, global);
            if (global)
                AddGlobal(
                    std::make_unique<TfsVariable>(name.text, typeName, type, initialValue(type), false));
            else
                AddLocal(name.text, type);
        }
    } while (Token().kind == tkIdentifier);
}

void PascalCompiler::CompileConstSection(bool global)
{
    // The value is evaluated now, at compile time. A global constant becomes a TfsVariable flagged
    // as constant and named by the value's type; a local one takes slot -1, uses no slot and is
    // inlined by CompileIdentifier.
    do {
        const TfsToken name = Token();
        ExpectIdentifier();
        CheckRedeclaration(name.text, name, global);
        ExpectSymbol("=", kSEqualExpected);
        const TfsVariant value = CompileConstant(false);
        ExpectSymbol(";", kSSemicolonExpected);
        if (global)
            AddGlobal(
                std::make_unique<TfsVariable>(name.text, value.GetTypeName(), TfsTypeInfo{}, value, true));
        else
            FScope->locals.push_back({TfsCustomVariable::KeyOf(name.text), -1, TfsTypeInfo{}, value});
    } while (Token().kind == tkIdentifier);
}

void PascalCompiler::CompileRoutine()
{
    const bool isFunction = Token().IsKeyword("function");
    Next();
    const TfsToken nameToken = Token();
    const QString name = ExpectIdentifier();
    CheckRedeclaration(name, nameToken, true);
    const QList<TfsParameter> parameters =
        Token().IsSymbol("(") ? CompileParameters() : QList<TfsParameter>();
    TfsTypeInfo resultType;
    QString resultTypeName;
    if (isFunction) {
        ExpectSymbol(":", kSColonExpected);
        resultTypeName = Token().text;
        resultType = CompileType();
    }
    ExpectSymbol(";", kSSemicolonExpected);

    auto routine =
        std::make_unique<TfsProcVariable>(name, resultTypeName, parameters, isFunction, resultType);
    TfsProcVariable* proc = routine.get();
    AddGlobal(std::move(routine)); // visible to its own body, for recursion

    // A fresh scope for this routine. Routines do not nest, so one scope at a time is enough;
    // parameters take slots 0, 1, … in the order written.
    FScope = std::make_unique<RoutineScope>();
    for (const TfsParameter& parameter : parameters) {
        // A repeated parameter name is reported at the routine's name token, because the parameter
        // tokens are not kept.
        if (FindLocalVariable(TfsCustomVariable::KeyOf(parameter.name)))
            Fail(QString::fromLatin1(kSIdRedeclared) + quoted(parameter.name), nameToken);
        FScope->locals.push_back(
            {TfsCustomVariable::KeyOf(parameter.name), FScope->nextSlot++, parameter.type, {}});
    }
    CompileDeclarations(false);
    ExpectKeyword("begin", kSBeginExpected);
    // "result" is added only after the local declarations, so it takes the slot after every
    // parameter and local, and a local declared as "result" is found before it by the first-match
    // search in FindLocalVariable.
    if (isFunction)
        FScope->locals.push_back({QStringLiteral("result"), FScope->nextSlot++, resultType, {}});
    // The depth is counted afresh for each body and handed to SetBody below.
    FDepth = FMaxDepth = 0;
    StmtList body = CompileStatements({"end"}, kSEndExpected);
    Next();
    ExpectSymbol(";", kSSemicolonExpected);
    // Only locals declared by a var section have entries in localTypes; parameters, "result" and
    // local constants are pushed straight to locals. Clearing FScope afterwards keeps later global
    // code from seeing this routine's names.
    proc->SetBody(std::make_unique<CompoundStmt>(std::move(body)), std::move(FScope->localTypes), FMaxDepth);
    FScope.reset();
}

QList<TfsParameter> PascalCompiler::CompileParameters()
{
    // Called with "(" as the current token. A group is an optional var or const, a list of names,
    // an optional ": type" and an optional "= default"; only var is recorded, and a group without
    // a type keeps the default TfsTypeInfo. For "(var a, b: Integer; c = 1)" a and b are
    // by-reference Integers and c is untyped with the default 1.
    Next(); // "("
    QList<TfsParameter> parameters;
    if (Token().IsSymbol(")")) {
        Next();
        return parameters;
    }
    for (;;) {
        const bool isVar = Token().IsKeyword("var");
        if (isVar || Token().IsKeyword("const"))
            Next();
        QStringList names{ExpectIdentifier()};
        while (Token().IsSymbol(",")) {
            Next();
            names.append(ExpectIdentifier());
        }
        TfsTypeInfo type;
        if (Token().IsSymbol(":")) {
            Next();
            type = CompileType();
        }
        std::optional<TfsVariant> defaultValue;
        if (Token().IsSymbol("=")) {
            Next();
            // The default is evaluated once and shared by every name in the group.
            defaultValue = CompileConstant(false);
        }
        for (const QString& name : names)
            parameters.append({name, type, isVar, defaultValue});
        if (Token().IsSymbol(")")) {
            Next();
            return parameters;
        }
        // Groups are separated by ";"; anything else reports a missing closing parenthesis.
        ExpectSymbol(";", kSCloseParenExpected);
    }
}

TfsTypeInfo PascalCompiler::CompileType()
{
    TfsTypeInfo type;
    if (!Token().IsKeyword("array")) {
        type.base = CompileSimpleType();
        return type;
    }
    Next();
    // "array of T" and "array of const" read the element type and drop it, returning the default
    // type info.
    if (Token().IsKeyword("of")) { // an open array parameter takes any list
        Next();
        if (Token().IsKeyword("const"))
            Next();
        else
            CompileSimpleType();
        return type;
    }
    const TfsToken at = Token();
    ExpectSymbol("[", kSOpenBracketExpected);
    for (;;) {
        TfsVariantArray::Bounds bounds;
        // Each bound is a constant integer read as a simple expression, which stops at "..", ",",
        // or "]". For "array[1..3, 0..1] of Integer" this gives two dimensions, {1, 3} and {0, 1},
        // with the element btInteger.
        bounds.low = CompileConstantInteger();
        ExpectSymbol("..", kSRangeExpected);
        bounds.high = CompileConstantInteger();
        type.dimensions.push_back(bounds);
        if (!Token().IsSymbol(","))
            break;
        Next();
    }
    ExpectSymbol("]", kSCloseBracketExpected);
    ExpectKeyword("of", kSOfExpected);
    type.base = btArray;
    type.element = CompileSimpleType();
    try {
        initialValue(type); // refuses inverted or oversized bounds now rather than at run time
    } catch (const Exception& error) {
        // Errors about the bounds point at the opening bracket.
        Fail(error.message(), at);
    }
    return type;
}

TfsBaseType PascalCompiler::CompileSimpleType()
{
    const TfsToken name = Token();
    if (name.kind != tkIdentifier)
        Fail(kSIdentifierExpected);
    // Type names are looked up in the script only, not among the program's own declarations. A
    // host class name stands for btVariant; any other kind of item reports an unknown type.
    TfsCustomVariable* item = FScript.Find(name.text);
    if (dynamic_cast<TfsClassVariable*>(item)) { // an object of a host class
        Next();
        return btVariant;
    }
    auto* type = dynamic_cast<TfsTypeVariable*>(item);
    if (!type)
        Fail(QString::fromLatin1(kSUnknownType) + quoted(name.text), name);
    Next();
    return type->GetBaseType();
}

TfsVariant PascalCompiler::CompileConstant(bool simple)
{
    const TfsToken at = Token();
    // While FConstantOnly is set, CompileIdentifier refuses routine locals other than constants.
    // The expression is evaluated at once with a fresh ExecContext.
    const bool wasConstantOnly = std::exchange(FConstantOnly, true);
    const Operand operand = simple ? CompileSimpleExpression() : CompileExpression();
    FConstantOnly = wasConstantOnly;
    ExecContext ctx;
    try {
        return operand.node->Evaluate(ctx);
    } catch (const ScriptLimitError&) {
        throw;
    } catch (const Exception& error) {
        Fail(error.message(), at);
    }
}

// Parses the constant as a simple expression and converts it with ToInt64; a conversion failure is
// reported at the start of the expression.
int64_t PascalCompiler::CompileConstantInteger()
{
    const TfsToken at = Token();
    const TfsVariant value = CompileConstant(true);
    try {
        return value.ToInt64();
    } catch (const Exception& error) {
        Fail(error.message(), at);
    }
}

void PascalCompiler::CheckRedeclaration(const QString& name, const TfsToken& at, bool global) const
{
    const QString key = TfsCustomVariable::KeyOf(name);
    // A global name clashes with any name this program has already declared or with one that
    // FScript.FindLocal finds. A local name clashes only with the current routine's locals, so
    // locals may shadow globals.
    const bool taken =
        global ? FDeclared.contains(key) || FScript.FindLocal(name) : FindLocalVariable(key) != nullptr;
    if (taken)
        Fail(QString::fromLatin1(kSIdRedeclared) + quoted(name), at);
}

// The slot is the next free one, and localTypes gets the type at the same position in its own
// list.
void PascalCompiler::AddLocal(const QString& name, const TfsTypeInfo& type)
{
    FScope->locals.push_back({TfsCustomVariable::KeyOf(name), FScope->nextSlot++, type, {}});
    FScope->localTypes.push_back(type);
}

void PascalCompiler::AddGlobal(std::unique_ptr<TfsCustomVariable> item)
{
    // The pointer is taken before ownership moves to FProgram.items; FDeclared keeps it without
    // owning it.
    FDeclared.insert(item->GetKey(), item.get());
    FProgram.items.push_back(std::move(item));
}

// ---- statements ----

bool PascalCompiler::AtStatementEnd() const
{
    // The tokens that can follow a statement. Meeting one at the start of a statement means the
    // statement is empty, and CompileStatement returns null.
    const TfsToken& t = Token();
    return t.kind == tkEnd || t.IsSymbol(";") || t.IsKeyword("end") || t.IsKeyword("until") ||
           t.IsKeyword("except") || t.IsKeyword("finally") || t.IsKeyword("else");
}

StmtList PascalCompiler::CompileStatements(std::initializer_list<const char*> terminators,
                                           const char* missing)
{
    StmtList list;
    // Statements are separated by ";". A terminator is left unconsumed for the caller. Any other
    // token fails: a block-closing token or the end of the text gives the caller's message, so
    // "repeat x := 1 end" reports kSUntilExpected, while "a := 1 b := 2" reports a missing
    // semicolon.
    for (;;) {
        if (StmtPtr statement = CompileStatement())
            list.push_back(std::move(statement));
        if (Token().IsSymbol(";")) {
            Next();
            continue;
        }
        for (const char* terminator : terminators)
            if (Token().IsKeyword(terminator))
                return list;
        // The text or another block ends where this one's end was due.
        const bool blockEnds = Token().kind == tkEnd || Token().IsKeyword("end") ||
                               Token().IsKeyword("until") || Token().IsKeyword("except") ||
                               Token().IsKeyword("finally");
        Fail(blockEnds ? missing : kSSemicolonExpected);
    }
}

StmtPtr PascalCompiler::CompileStatementOrEmpty()
{
    // Replaces an empty statement with an empty compound, so loop, for, case and then bodies are
    // never null; only a missing else part of an if stays null.
    StmtPtr statement = CompileStatement();
    return statement ? std::move(statement) : std::make_unique<CompoundStmt>(StmtList{});
}

StmtPtr PascalCompiler::CompileStatement()
{
    // Each statement counts one level of depth, nested statements adding more.
    DepthGuard guard(*this);
    const TfsToken& t = Token();
    if (AtStatementEnd())
        return nullptr;
    if (t.IsKeyword("begin")) {
        Next();
        StmtList list = CompileStatements({"end"}, kSEndExpected);
        Next();
        return std::make_unique<CompoundStmt>(std::move(list));
    }
    if (t.IsKeyword("if")) {
        Next();
        ExprPtr condition = CompileExpression().node;
        ExpectKeyword("then", kSThenExpected);
        // The inner statement takes any "else" before this one checks for it, so an else binds to
        // the nearest if.
        StmtPtr then = CompileStatementOrEmpty();
        StmtPtr otherwise;
        if (Token().IsKeyword("else")) {
            Next();
            otherwise = CompileStatementOrEmpty();
        }
        return std::make_unique<IfStmt>(std::move(condition), std::move(then), std::move(otherwise));
    }
    if (t.IsKeyword("while")) {
        Next();
        ExprPtr condition = CompileExpression().node;
        ExpectKeyword("do", kSDoExpected);
        return std::make_unique<WhileStmt>(std::move(condition), CompileStatementOrEmpty());
    }
    if (t.IsKeyword("repeat")) {
        Next();
        StmtList body = CompileStatements({"until"}, kSUntilExpected);
        Next();
        // The condition is read after "until" has been consumed.
        return std::make_unique<RepeatStmt>(std::move(body), CompileExpression().node);
    }
    if (t.IsKeyword("for"))
        return CompileFor();
    if (t.IsKeyword("case"))
        return CompileCase();
    if (t.IsKeyword("try"))
        return CompileTry();
    if (t.IsKeyword("exit") || t.IsKeyword("break") || t.IsKeyword("continue")) {
        const TfsFlow flow = t.IsKeyword("exit") ? flExit : t.IsKeyword("break") ? flBreak : flContinue;
        Next();
        return std::make_unique<FlowStmt>(flow);
    }
    // Any other statement must start with an identifier or "@". A designator without ":=" after it
    // becomes an expression statement, such as a call.
    if (t.kind != tkIdentifier && !t.IsSymbol("@"))
        Fail(kSStatementExpected);
    const TfsToken start = t;
    Operand target = CompileDesignator();
    if (!Token().IsSymbol(":="))
        return std::make_unique<ExprStmt>(std::move(target.node));
    if (!target.assignable)
        Fail(QString::fromLatin1(kSLeftCantAssigned), start);
    Next();
    ExprPtr value = CompileExpression().node;
    // The cast relies on every node that is marked assignable deriving from LValueNode.
    return std::make_unique<AssignStmt>(
        std::unique_ptr<LValueNode>(static_cast<LValueNode*>(target.node.release())), std::move(value));
}

StmtPtr PascalCompiler::CompileFor()
{
    Next();
    const TfsToken at = Token();
    if (at.kind != tkIdentifier)
        Fail(kSIdentifierExpected);
    // The counter is a bare identifier without selectors; it must be assignable and statically
    // Integer, Float or Variant, so a String variable reports kSForError at its name.
    Operand counter = CompileIdentifier(at);
    const bool numeric =
        counter.staticType == btInteger || counter.staticType == btFloat || counter.staticType == btVariant;
    if (!counter.assignable || !numeric)
        Fail(QString::fromLatin1(kSForError), at);
    ExpectSymbol(":=", kSAssignExpected);
    ExprPtr from = CompileExpression().node;
    bool downTo = false;
    if (Token().IsKeyword("downto"))
        downTo = true;
    else if (!Token().IsKeyword("to"))
        Fail(kSToExpected);
    // Consumes "to" or "downto", whichever was found.
    Next();
    ExprPtr to = CompileExpression().node;
    ExpectKeyword("do", kSDoExpected);
    StmtPtr body = CompileStatementOrEmpty();
    return std::make_unique<ForStmt>(
        std::unique_ptr<LValueNode>(static_cast<LValueNode*>(counter.node.release())), std::move(from),
        std::move(to), downTo, std::move(body));
}

StmtPtr PascalCompiler::CompileCase()
{
    Next();
    ExprPtr selector = CompileExpression().node;
    ExpectKeyword("of", kSOfExpected);
    std::vector<CaseStmt::Branch> branches;
    StmtList otherwise;
    // Labels are expressions, not constants, each optionally a range "low..high", separated by
    // commas. After a branch, ";" may be left out only before end or else. The tkEnd check keeps
    // an unfinished case at the end of the text from looping.
    while (!Token().IsKeyword("end")) {
        if (Token().IsKeyword("else")) {
            Next();
            // The else part is a statement list up to end; the end is consumed after the loop.
            otherwise = CompileStatements({"end"}, kSEndExpected);
            break;
        }
        if (Token().kind == tkEnd)
            Fail(kSEndExpected);
        CaseStmt::Branch branch;
        for (;;) {
            SetNode::Element label;
            label.low = CompileExpression().node;
            if (Token().IsSymbol("..")) {
                Next();
                label.high = CompileExpression().node;
            }
            branch.labels.push_back(std::move(label));
            if (!Token().IsSymbol(","))
                break;
            Next();
        }
        ExpectSymbol(":", kSColonExpected);
        branch.statement = CompileStatementOrEmpty();
        branches.push_back(std::move(branch));
        if (Token().IsSymbol(";"))
            Next();
        else if (!Token().IsKeyword("end") && !Token().IsKeyword("else"))
            Fail(kSSemicolonExpected);
    }
    Next();
    return std::make_unique<CaseStmt>(std::move(selector), std::move(branches), std::move(otherwise));
}

StmtPtr PascalCompiler::CompileTry()
{
    Next();
    // The body runs up to except or finally; finding neither reports kSFinallyExpected. The
    // handler is a plain statement list up to end.
    StmtList body = CompileStatements({"except", "finally"}, kSFinallyExpected);
    const bool isExcept = Token().IsKeyword("except");
    Next();
    StmtList handler = CompileStatements({"end"}, kSEndExpected);
    Next();
    if (isExcept)
        return std::make_unique<TryExceptStmt>(std::move(body), std::move(handler));
    return std::make_unique<TryFinallyStmt>(std::move(body), std::move(handler));
}

// ---- expressions ----

PascalCompiler::Operand PascalCompiler::CompileExpression()
{
    // Relational operators chain at one level, so "a = b = c" becomes one ChainNode with two
    // links.
    DepthGuard guard(*this);
    Operand first = CompileSimpleExpression();
    std::vector<ChainNode::Link> links;
    for (;;) {
        // "is" folds everything read so far, the first operand with any pending relational links,
        // into an IsNode, and relational operators may then continue. For "a < b is T", the IsNode
        // tests ChainNode(a, [(<, b)]).
        if (Token().IsKeyword("is")) {
            Next();
            const TfsToken name = Token();
            if (name.kind != tkIdentifier)
                Fail(kSIdentifierExpected);
            Next();
            QString className = name.text;
            // In syntax-only mode the class name is not resolved and stays as written.
            if (!FSyntaxOnly) {
                auto* classItem = dynamic_cast<TfsClassVariable*>(Lookup(name.text));
                if (!classItem)
                    Fail(QString::fromLatin1(kSClassRequired), name);
                className = classItem->GetName();
            }
            first.node =
                std::make_unique<IsNode>(chainOf(std::move(first.node), std::move(links)), className);
            links.clear();
            first.assignable = false;
            continue;
        }
        const OperatorSpelling* spelling = findOperator(kRelational, Token());
        if (!spelling)
            break;
        Next();
        links.push_back({spelling->op, CompileSimpleExpression().node});
    }
    // Only a result with relational links is typed Boolean; otherwise the operand keeps its own
    // static type.
    if (links.empty())
        return first;
    return Operand{chainOf(std::move(first.node), std::move(links)), false, btBoolean, {}};
}

PascalCompiler::Operand PascalCompiler::CompileSimpleExpression()
{
    // A leading minus negates the whole first term, so "-2 * 3" becomes Negate(ChainNode(2, [(*,
    // 3)])); it does not cover the later terms.
    const bool negate = Token().IsSymbol("-");
    if (negate)
        Next();
    Operand first = CompileTerm();
    if (negate)
        first = Operand{std::make_unique<NegateNode>(std::move(first.node)), false, btVariant, {}};
    std::vector<ChainNode::Link> links;
    while (const OperatorSpelling* spelling = findOperator(kAdditive, Token())) {
        Next();
        links.push_back({spelling->op, CompileTerm().node});
    }
    if (links.empty())
        return first;
    return Operand{chainOf(std::move(first.node), std::move(links)), false, btVariant, {}};
}

PascalCompiler::Operand PascalCompiler::CompileTerm()
{
    Operand first = CompileFactor();
    std::vector<ChainNode::Link> links;
    while (const OperatorSpelling* spelling = findOperator(kMultiplicative, Token())) {
        Next();
        links.push_back({spelling->op, CompileFactor().node});
    }
    if (links.empty())
        return first;
    return Operand{chainOf(std::move(first.node), std::move(links)), false, btVariant, {}};
}

PascalCompiler::Operand PascalCompiler::CompileFactor()
{
    const TfsToken t = Token();
    switch (t.kind) {
    case tkNumber:
        Next();
        // The lexer's value decides whether a number is typed Integer or Float.
        return Operand{
            std::make_unique<ConstantNode>(t.value), false, t.value.IsInteger() ? btInteger : btFloat, {}};
    case tkString:
        Next();
        return Operand{std::make_unique<ConstantNode>(t.value), false, btString, {}};
    case tkIdentifier:
        return CompileDesignator();
    default:
        break;
    }
    if (t.IsSymbol("(")) {
        Next();
        // A parenthesised expression keeps its static type but loses assignability, so "(x) := 1"
        // fails.
        Operand inner = CompileExpression();
        ExpectSymbol(")", kSCloseParenExpected);
        inner.assignable = false;
        return inner;
    }
    // not and negation here apply to a single factor, so "not a = b" compares "not a" with b. The
    // guard counts depth for chains such as "not not x" that recurse without passing through
    // CompileExpression.
    if (t.IsKeyword("not")) {
        Next();
        DepthGuard guard(*this);
        return Operand{std::make_unique<NotNode>(CompileFactor().node), false, btVariant, {}};
    }
    // A sign right after an operator, as in 2 * -3; a leading one belongs to the simple expression.
    if (t.IsSymbol("-")) {
        Next();
        DepthGuard guard(*this);
        return Operand{std::make_unique<NegateNode>(CompileFactor().node), false, btVariant, {}};
    }
    if (t.IsSymbol("["))
        return CompileSetConstructor();
    // Relational "<" is consumed by the operator loops, so a symbol beginning with "<" in factor
    // position opens an angle name.
    if (t.kind == tkSymbol && t.text.startsWith(u'<'))
        return CompileAngleName();
    if (t.IsSymbol("@"))
        return CompileDesignator();
    Fail(kSExpressionExpected);
}

PascalCompiler::Operand PascalCompiler::CompileSetConstructor()
{
    // "[]" is the empty set. Elements are expressions or "low..high" ranges, and a trailing comma
    // before "]" is accepted.
    Next();
    std::vector<SetNode::Element> elements;
    while (!Token().IsSymbol("]")) {
        SetNode::Element element;
        element.low = CompileExpression().node;
        if (Token().IsSymbol("..")) {
            Next();
            element.high = CompileExpression().node;
        }
        elements.push_back(std::move(element));
        if (Token().IsSymbol(","))
            Next();
        else if (!Token().IsSymbol("]"))
            Fail(kSCloseBracketExpected);
    }
    Next();
    return Operand{std::make_unique<SetNode>(std::move(elements)), false, btVariant, {}};
}

// "<Name>" stands for Get('Name').
PascalCompiler::Operand PascalCompiler::CompileAngleName()
{
    const TfsToken at = Token();
    QString name;
    // The lexer reads the name itself, starting from the current "<" token.
    if (!FLexer.ReadAngleName(name))
        Fail(QString::fromLatin1(kSAngleExpected), at);
    if (FSyntaxOnly)
        return Operand{std::make_unique<ConstantNode>(TfsVariant::Null()), false, btVariant, {}};
    // Get is resolved through Lookup, so a Get declared by the program takes precedence over the
    // script's.
    auto* get = dynamic_cast<TfsCallable*>(Lookup(QStringLiteral("Get")));
    if (!get)
        Fail(QString::fromLatin1(kSIdUndeclared) + quoted(QStringLiteral("Get")), at);
    std::vector<ExprPtr> args;
    args.push_back(std::make_unique<ConstantNode>(TfsVariant(name)));
    return Operand{std::make_unique<CallNode>(get, std::move(args)), false, btVariant, {}};
}

PascalCompiler::Operand PascalCompiler::CompileDesignator()
{
    DepthGuard guard(*this);
    // "@Name" is accepted only for procedures, not functions, and yields the procedure's declared
    // name as a String constant.
    if (Token().IsSymbol("@")) {
        Next();
        const TfsToken name = Token();
        if (name.kind != tkIdentifier)
            Fail(kSIdentifierExpected);
        Next();
        if (FSyntaxOnly)
            return Operand{std::make_unique<ConstantNode>(TfsVariant(name.text)), false, btString, {}};
        // The address of a procedure is its name, which is what event properties hold.
        auto* proc = dynamic_cast<TfsProcVariable*>(Lookup(name.text));
        if (!proc || proc->IsFunction())
            Fail(QString::fromLatin1(kSEventError), name);
        return Operand{std::make_unique<ConstantNode>(TfsVariant(proc->GetName())), false, btString, {}};
    }
    const TfsToken name = Token();
    if (name.kind != tkIdentifier)
        Fail(kSIdentifierExpected);
    // In syntax-only mode the name and its selectors are skipped without being resolved, and a
    // Null constant stands in its place.
    if (FSyntaxOnly) {
        SkipSyntaxOnly();
        return Operand{std::make_unique<ConstantNode>(TfsVariant::Null()), false, btVariant, {}};
    }
    return CompileSelectors(CompileIdentifier(name));
}

void PascalCompiler::SkipSyntaxOnly()
{
    // Consumes the identifier and any chain of ".member", "[args]" and "(args)". The arguments are
    // compiled while FSyntaxOnly is still set, so names inside them are not resolved either.
    Next();
    for (;;) {
        if (Token().IsSymbol(".")) {
            Next();
            ExpectIdentifier();
        } else if (Token().IsSymbol("[")) {
            Next();
            CompileArguments("]", kSCloseBracketExpected);
        } else if (Token().IsSymbol("(")) {
            Next();
            CompileArguments(")", kSCloseParenExpected);
        } else {
            return;
        }
    }
}

PascalCompiler::Operand PascalCompiler::CompileIdentifier(const TfsToken& name)
{
    Next();
    // Resolution order: the current routine's parameters, locals, constants and result first, then
    // the program's globals and the script's items through Lookup.
    if (const Local* local = FindLocalVariable(TfsCustomVariable::KeyOf(name.text))) {
        if (local->constant)
            return Operand{std::make_unique<ConstantNode>(*local->constant), false, btVariant, {}};
        if (FConstantOnly) // a constant cannot depend on what a call brings
            Fail(QString::fromLatin1(kSExpressionExpected), name);
        return Operand{std::make_unique<LocalNode>(local->slot, local->type), true, local->type.base,
                       local->type};
    }
    TfsCustomVariable* item = Lookup(name.text);
    if (!item)
        Fail(QString::fromLatin1(kSIdUndeclared) + quoted(name.text), name);
    if (auto* callable = dynamic_cast<TfsCallable*>(item))
        return CompileCall(callable, name);
    // A type name used like a function, as in "Integer(x)", becomes a coercion typed with that
    // base type; the parentheses are required.
    if (auto* type = dynamic_cast<TfsTypeVariable*>(item)) {
        if (!Token().IsSymbol("("))
            Fail(kSExpressionExpected);
        Next();
        Operand value = CompileExpression();
        ExpectSymbol(")", kSCloseParenExpected);
        return Operand{std::make_unique<CoerceNode>(type->GetBaseType(), std::move(value.node)),
                       false,
                       type->GetBaseType(),
                       {}};
    }
    // A class name alone is not an expression.
    if (dynamic_cast<TfsClassVariable*>(item))
        Fail(QString::fromLatin1(kSExpressionExpected), name);
    // Whether an item can be assigned is up to the item. Only a TfsVariable carries a static type,
    // including its array shape; other items are Variant.
    Operand operand{std::make_unique<ItemNode>(item), item->IsAssignable(), btVariant, {}};
    if (auto* variable = dynamic_cast<TfsVariable*>(item)) {
        operand.staticType = variable->GetType().base;
        operand.arrayType = variable->GetType();
    }
    return operand;
}

PascalCompiler::Operand PascalCompiler::CompileCall(TfsCallable* callable, const TfsToken& name)
{
    std::vector<ExprPtr> args;
    const QList<TfsParameter>& parameters = callable->GetParameters();
    // Without parentheses the callable is called with no arguments.
    if (Token().IsSymbol("(")) {
        Next();
        if (Token().IsSymbol(")")) {
            Next();
        } else {
            for (int index = 0;; ++index) {
                const TfsToken at = Token();
                // A macro's argument is compiled in syntax-only mode just to find where it ends.
                // The source text from its first token to the end of the previous token, trimmed,
                // is passed as a String constant, so "M(a + b , c)" passes "a + b" and "c".
                if (callable->IsMacro()) {
                    // The text of the argument as written, read for its extent only.
                    const bool wasSyntaxOnly = std::exchange(FSyntaxOnly, true);
                    CompileExpression();
                    FSyntaxOnly = wasSyntaxOnly;
                    const QString text = FLexer.GetSource().mid(at.start, FLexer.GetPreviousEnd() - at.start);
                    args.push_back(std::make_unique<ConstantNode>(TfsVariant(text.trimmed())));
                } else {
                    Operand arg = CompileExpression();
                    // A var parameter needs an assignable argument; arguments past the declared
                    // parameters are left for the count check below.
                    if (index < parameters.size() && parameters[index].isVar && !arg.assignable)
                        Fail(QString::fromLatin1(kSVarRequired), at);
                    args.push_back(std::move(arg.node));
                }
                if (Token().IsSymbol(",")) {
                    Next();
                    continue;
                }
                ExpectSymbol(")", kSCloseParenExpected);
                break;
            }
        }
    }
    // Fewer arguments than required, or more than declared, fail at the callable's name.
    if (static_cast<qsizetype>(args.size()) < callable->GetRequiredCount())
        Fail(QString::fromLatin1(kSNotEnoughParams), name);
    if (static_cast<qsizetype>(args.size()) > parameters.size())
        Fail(QString::fromLatin1(kSTooManyParams), name);
    return Operand{std::make_unique<CallNode>(callable, std::move(args)), false, btVariant, {}};
}

std::vector<ExprPtr> PascalCompiler::CompileArguments(const char* close, const char* missing)
{
    std::vector<ExprPtr> args;
    // Reads a comma-separated list of expressions up to the closing symbol, which it consumes; an
    // immediate close gives an empty list.
    if (Token().IsSymbol(close)) {
        Next();
        return args;
    }
    for (;;) {
        args.push_back(CompileExpression().node);
        if (Token().IsSymbol(",")) {
            Next();
            continue;
        }
        ExpectSymbol(close, missing);
        return args;
    }
}

PascalCompiler::Operand PascalCompiler::CompileSelectors(Operand base)
{
    // Applies selectors from left to right, each wrapping the operand built so far.
    for (;;) {
        const TfsToken at = Token();
        if (at.IsSymbol(".")) {
            Next();
            // A static String or scalar type cannot have members; Variant and others are checked
            // only when the program runs.
            if (base.staticType == btString)
                Fail(QString::fromLatin1(kSStringError), at);
            if (isScalar(base.staticType))
                Fail(QString::fromLatin1(kSClassRequired), at);
            const QString member = ExpectIdentifier();
            std::vector<ExprPtr> args;
            if (Token().IsSymbol("(")) {
                Next();
                args = CompileArguments(")", kSCloseParenExpected);
            }
            // A member without arguments, even one written with empty "()", is assignable like a
            // property; one with arguments is not.
            const bool assignable = args.empty();
            base = Operand{std::make_unique<MemberNode>(std::move(base.node), member, std::move(args)),
                           assignable,
                           btVariant,
                           {}};
        } else if (at.IsSymbol("[")) {
            Next();
            if (Token().IsSymbol("]"))
                Fail(kSIndexRequired);
            if (isScalar(base.staticType))
                Fail(QString::fromLatin1(kSArrayRequired), at);
            std::vector<ExprPtr> indices = CompileArguments("]", kSCloseBracketExpected);
            // Indexing a static array gives its element type, indexing a String gives String, so
            // "s[1].x" fails at compile time, and anything else gives Variant.
            const TfsBaseType element = base.staticType == btArray    ? base.arrayType.element
                                        : base.staticType == btString ? btString
                                                                      : btVariant;
            // Any variant may hold an object, whose default property takes the assignment.
            const bool assignable = base.assignable || base.staticType == btVariant;
            base = Operand{std::make_unique<IndexNode>(std::move(base.node), std::move(indices)),
                           assignable,
                           element,
                           {}};
        } else {
            return base;
        }
    }
}

const PascalCompiler::Local* PascalCompiler::FindLocalVariable(const QString& key) const
{
    // There are no locals outside a routine body. The search returns the first entry with the key,
    // in the order parameters, declared locals and constants, then result.
    if (!FScope)
        return nullptr;
    for (const Local& local : FScope->locals)
        if (local.key == key)
            return &local;
    return nullptr;
}

TfsCustomVariable* PascalCompiler::Lookup(const QString& name) const
{
    // The program's own declarations shadow script items of the same name.
    const QString key = TfsCustomVariable::KeyOf(name);
    if (const auto found = FDeclared.constFind(key); found != FDeclared.cend())
        return found.value();
    return FScript.Find(name);
}
