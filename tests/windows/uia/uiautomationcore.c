// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

/* A stand-in for Windows' UIAutomationCore.dll, for the tests under Wine,
 * whose own has no UiaRaiseNotificationEvent, says no client listens and
 * has no client side. It offers what Qt's UI Automation bridge loads, says
 * that a client listens, and writes every call to the file named by
 * CC_UIA_LOG, one JSON object a line. When Qt hands over a window's
 * provider, and after each notification, it walks the provider tree the way
 * a screen reader would, in the program's own thread inside the call, and
 * writes what it found: names, control types, descriptions, rectangles,
 * patterns and values.
 *
 * An element with the Text pattern is read as a reader moving through it
 * reads it: its document range's text, and from the range at the caret the
 * character, the word and the line around it (ExpandToEnclosingUnit), each
 * with its text, its offsets and its rectangles on the screen.
 *
 * A WM_GETOBJECT for the root (uia_client.exe) may carry in its wParam an
 * atom whose name is "invoke:NAME": the stand-in then invokes the first
 * element named NAME through its Invoke pattern, as a reader does.
 *
 * Built with CC_UIA_BEFORE_1709, it is Windows before 10 1709: no
 * UiaRaiseNotificationEvent. */
#define COBJMACROS
#include <uiautomation.h>
#include <wchar.h>
#include <windows.h>

#include "uia_json.h"

/* What the MinGW headers leave out. */
enum NotificationKind { NotificationKind_Other = 4 };
enum NotificationProcessing { NotificationProcessing_ImportantMostRecent = 1 };

// QueryInterface compares these identifiers whole, so one wrong digit makes a provider answer that
// it lacks the interface. kSimple and kFragment lead between the two faces of one element:
// properties and patterns on the first, navigation and bounds on the second.
static const IID kSimple = {
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};
static const IID kFragment = {
    0xf7063da8, 0x8359, 0x439c, {0x92, 0x97, 0xbb, 0xc5, 0x29, 0x9a, 0x7d, 0x87}};
static const IID kRangeValue = {
    0x36dc7aef, 0x33e6, 0x4691, {0xaf, 0xe1, 0x2b, 0xe7, 0x27, 0x4b, 0x3d, 0x33}};
static const IID kValue = {
    0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};
static const IID kInvoke = {
    0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};
static const IID kText = {
    0x3589c92c, 0x63f3, 0x4367, {0x99, 0xbb, 0xad, 0xa6, 0x53, 0xb7, 0x7c, 0xf2}};
static const IID kText2 = {
    0x0dc5e6ed, 0x3e16, 0x4bf1, {0x8f, 0x9a, 0xa9, 0x79, 0x87, 0x8b, 0xc1, 0x95}};

/* The pattern interfaces read here, as their vtables lay them out. */
typedef struct RangeValue RangeValue;
// The position of a slot, not its name, decides which method is called, so the order must stay
// that of the COM interface, with the three IUnknown methods first. The table may stop early, as
// long as every slot before the last one called is present.
typedef struct {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(RangeValue*, REFIID, void**);
    ULONG(STDMETHODCALLTYPE* AddRef)(RangeValue*);
    ULONG(STDMETHODCALLTYPE* Release)(RangeValue*);
    HRESULT(STDMETHODCALLTYPE* SetValue)(RangeValue*, double);
    HRESULT(STDMETHODCALLTYPE* get_Value)(RangeValue*, double*);
    HRESULT(STDMETHODCALLTYPE* get_IsReadOnly)(RangeValue*, BOOL*);
    HRESULT(STDMETHODCALLTYPE* get_Maximum)(RangeValue*, double*);
    HRESULT(STDMETHODCALLTYPE* get_Minimum)(RangeValue*, double*);
} RangeValueVtbl;
struct RangeValue {
    const RangeValueVtbl* lpVtbl;
};

typedef struct Value Value;
typedef struct {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(Value*, REFIID, void**);
    ULONG(STDMETHODCALLTYPE* AddRef)(Value*);
    ULONG(STDMETHODCALLTYPE* Release)(Value*);
    HRESULT(STDMETHODCALLTYPE* SetValue)(Value*, LPCWSTR);
    HRESULT(STDMETHODCALLTYPE* get_Value)(Value*, BSTR*);
} ValueVtbl;
struct Value {
    const ValueVtbl* lpVtbl;
};

typedef struct Invoke Invoke;
typedef struct {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(Invoke*, REFIID, void**);
    ULONG(STDMETHODCALLTYPE* AddRef)(Invoke*);
    ULONG(STDMETHODCALLTYPE* Release)(Invoke*);
    HRESULT(STDMETHODCALLTYPE* Invoke)(Invoke*);
} InvokeVtbl;
struct Invoke {
    const InvokeVtbl* lpVtbl;
};

/* The text pattern's two interfaces, which the MinGW headers lack. */
enum { kTextUnitCharacter = 0, kTextUnitWord = 2, kTextUnitLine = 3 };
enum { kEndpointStart = 0, kEndpointEnd = 1 };

typedef struct TextRange TextRange;
// The void* members are slots that are not called here. They must stay, since removing one would
// shift each later method, such as GetText, onto its neighbour's address.
typedef struct {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(TextRange*, REFIID, void**);
    ULONG(STDMETHODCALLTYPE* AddRef)(TextRange*);
    ULONG(STDMETHODCALLTYPE* Release)(TextRange*);
    HRESULT(STDMETHODCALLTYPE* Clone)(TextRange*, TextRange**);
    HRESULT(STDMETHODCALLTYPE* Compare)(TextRange*, TextRange*, BOOL*);
    HRESULT(STDMETHODCALLTYPE* CompareEndpoints)(TextRange*, int, TextRange*, int, int*);
    HRESULT(STDMETHODCALLTYPE* ExpandToEnclosingUnit)(TextRange*, int);
    void* FindAttribute;
    void* FindText;
    void* GetAttributeValue;
    HRESULT(STDMETHODCALLTYPE* GetBoundingRectangles)(TextRange*, SAFEARRAY**);
    void* GetEnclosingElement;
    HRESULT(STDMETHODCALLTYPE* GetText)(TextRange*, int, BSTR*);
    /* Move and the rest follow; none is called. */
} TextRangeVtbl;
struct TextRange {
    const TextRangeVtbl* lpVtbl;
};

typedef struct Text Text;
// One table serves two interfaces. The slots after get_SupportedTextSelection exist only on a
// pointer obtained with kText2; calling GetCaretRange through one obtained with kText would read
// past the end of the provider's table.
typedef struct {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(Text*, REFIID, void**);
    ULONG(STDMETHODCALLTYPE* AddRef)(Text*);
    ULONG(STDMETHODCALLTYPE* Release)(Text*);
    HRESULT(STDMETHODCALLTYPE* GetSelection)(Text*, SAFEARRAY**);
    void* GetVisibleRanges;
    void* RangeFromChild;
    void* RangeFromPoint;
    HRESULT(STDMETHODCALLTYPE* get_DocumentRange)(Text*, TextRange**);
    void* get_SupportedTextSelection;
    /* ITextProvider2 */
    void* RangeFromAnnotation;
    HRESULT(STDMETHODCALLTYPE* GetCaretRange)(Text*, BOOL*, TextRange**);
} TextVtbl;
struct Text {
    const TextVtbl* lpVtbl;
};

#define EXPORTED __declspec(dllexport)
#ifdef CC_UIA_BEFORE_1709
#define NOTIFICATIONS
#else
// In the older-Windows build the macro is empty: UiaRaiseNotificationEvent is still compiled but
// not exported, so a lookup by name does not find it.
#define NOTIFICATIONS EXPORTED
#endif

// The root is at depth 0 and children are fetched while the depth is below 12, so elements down to
// depth 12 are reached. The child limit applies to each parent separately, and only in Tree.
enum { kMaxDepth = 12, kMaxChildren = 64 };

/* A walk writes nothing of its own calls back into the log. */
static int walking;

// Finishes the line that Begin opened and takes over the buffer: it is freed on each path, so the
// caller must not use the Json afterwards. Without CC_UIA_LOG the line is dropped.
static void Write(Json* json) {
    wchar_t path[MAX_PATH];
    if (GetEnvironmentVariableW(L"CC_UIA_LOG", path, MAX_PATH) == 0) {
        JsonFree(json);
        return;
    }
    JsonRaw(json, "}\n");
    // Append access puts each write at the end of the file, and opening and closing it per line
    // lets a test read the log while the program still runs.
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, json->text, (DWORD)json->length, &written, NULL);
        CloseHandle(file);
    }
    JsonFree(json);
}

// Leaves the object's brace open for the caller's members; Write adds the closing one. Each Begin
// therefore needs one Write, which also frees the buffer.
static void Begin(Json* json, const char* call) {
    JsonInit(json);
    JsonRaw(json, "{");
    JsonKey(json, "call");
    JsonString(json, call);
}

// Only reads the value; whoever owns the VARIANT clears it. Types without a case here, including
// VT_EMPTY for a property the provider does not supply, are logged as null.
static void Variant(Json* json, const VARIANT* v) {
    switch (v->vt) {
        case VT_BSTR:
            JsonWide(json, v->bstrVal);
            break;
        case VT_I4:
            JsonNumber(json, v->lVal);
            break;
        case VT_R8:
            JsonNumber(json, v->dblVal);
            break;
        case VT_BOOL:
            // VARIANT_TRUE is -1, so the test is for nonzero and not for 1.
            JsonRaw(json, v->boolVal ? "true" : "false");
            break;
        default:
            JsonRaw(json, "null");
            break;
    }
}

static void Property(Json* json, IRawElementProviderSimple* e, const char* key, PROPERTYID id) {
    VARIANT v;
    // Starts the value as VT_EMPTY, so that VariantClear below is valid even if the provider fails
    // before filling it in.
    VariantInit(&v);
    JsonKey(json, key);
    if (SUCCEEDED(IRawElementProviderSimple_GetPropertyValue(e, id, &v))) {
        Variant(json, &v);
    } else {
        JsonRaw(json, "null");
    }
    VariantClear(&v);
}

// Returns a reference that the caller releases. A provider may report a missing pattern by failing
// or by succeeding with a null pointer; both come back as NULL.
static IUnknown* Pattern(IRawElementProviderSimple* e, PATTERNID id) {
    IUnknown* pattern = NULL;
    if (FAILED(IRawElementProviderSimple_GetPatternProvider(e, id, &pattern))) {
        return NULL;
    }
    return pattern;
}

// Lists which of the known patterns the element offers, by asking for each in turn and releasing
// the answer at once. Their contents are read separately by Range, ValueText and TextPattern.
static void Patterns(Json* json, IRawElementProviderSimple* e) {
    static const struct {
        PATTERNID id;
        const char* name;
    } kKnown[] = {{UIA_InvokePatternId, "Invoke"},         {UIA_ValuePatternId, "Value"},
                  {UIA_RangeValuePatternId, "RangeValue"}, {UIA_TextPatternId, "Text"},
                  {UIA_TogglePatternId, "Toggle"},         {UIA_WindowPatternId, "Window"}};
    JsonKey(json, "patterns");
    JsonRaw(json, "[");
    // JsonKey puts commas between members only, so array entries need their own. The index cannot
    // decide it: if Invoke is missing and Value is present, Value at index 1 is still the first
    // entry.
    int first = 1;
    for (size_t i = 0; i < sizeof kKnown / sizeof kKnown[0]; ++i) {
        IUnknown* pattern = Pattern(e, kKnown[i].id);
        if (pattern != NULL) {
            if (!first) {
                JsonRaw(json, ",");
            }
            first = 0;
            JsonString(json, kKnown[i].name);
            IUnknown_Release(pattern);
        }
    }
    JsonRaw(json, "]");
}

// Adds a "range" member of the form [value, minimum, maximum], so a slider at 30 between 0 and 100
// gives [30,0,100]. An element without the pattern gets no such member.
static void Range(Json* json, IRawElementProviderSimple* e) {
    IUnknown* pattern = Pattern(e, UIA_RangeValuePatternId);
    RangeValue* range = NULL;
    if (pattern == NULL) {
        return;
    }
    // The provider hands over a plain IUnknown, and QueryInterface yields the typed pointer with a
    // second reference. Both are released, the typed one first.
    if (SUCCEEDED(IUnknown_QueryInterface(pattern, &kRangeValue, (void**)&range))) {
        // The getters' results are not checked, so one that fails without writing its output is
        // logged as 0.
        double value = 0, low = 0, high = 0;
        range->lpVtbl->get_Value(range, &value);
        range->lpVtbl->get_Minimum(range, &low);
        range->lpVtbl->get_Maximum(range, &high);
        JsonKey(json, "range");
        JsonRaw(json, "[");
        JsonNumber(json, value);
        JsonRaw(json, ",");
        JsonNumber(json, low);
        JsonRaw(json, ",");
        JsonNumber(json, high);
        JsonRaw(json, "]");
        range->lpVtbl->Release(range);
    }
    IUnknown_Release(pattern);
}

static void ValueText(Json* json, IRawElementProviderSimple* e) {
    IUnknown* pattern = Pattern(e, UIA_ValuePatternId);
    Value* value = NULL;
    if (pattern == NULL) {
        return;
    }
    if (SUCCEEDED(IUnknown_QueryInterface(pattern, &kValue, (void**)&value))) {
        BSTR text = NULL;
        // The string belongs to the caller once get_Value succeeds, hence SysFreeString. A null
        // BSTR is logged as null, and a failed call leaves the member out.
        if (SUCCEEDED(value->lpVtbl->get_Value(value, &text))) {
            JsonKey(json, "value");
            JsonWide(json, text);
            SysFreeString(text);
        }
        value->lpVtbl->Release(value);
    }
    IUnknown_Release(pattern);
}

/* A range's text, its offsets from the document's start and its rectangles. */
static void RangeFacts(Json* json, TextRange* range, TextRange* document) {
    BSTR text = NULL;
    int start = 0, end = 0;
    JsonRaw(json, "{");
    JsonKey(json, "text");
    // A maximum length of -1 asks for the text without a limit.
    if (SUCCEEDED(range->lpVtbl->GetText(range, -1, &text))) {
        JsonWide(json, text);
        SysFreeString(text);
    } else {
        JsonRaw(json, "null");
    }
    // Both ends are measured against the start of the document, so "two" in "one two" is 4 to 7.
    // The interface itself promises only the sign of the comparison; reading it as an offset
    // relies on a provider that returns the distance.
    range->lpVtbl->CompareEndpoints(range, kEndpointStart, document, kEndpointStart, &start);
    range->lpVtbl->CompareEndpoints(range, kEndpointEnd, document, kEndpointStart, &end);
    JsonKey(json, "start");
    JsonNumber(json, start);
    JsonKey(json, "end");
    JsonNumber(json, end);
    SAFEARRAY* rects = NULL;
    JsonKey(json, "rects");
    JsonRaw(json, "[");
    if (SUCCEEDED(range->lpVtbl->GetBoundingRectangles(range, &rects)) && rects != NULL) {
        // With high at -1, a failed bounds call or an empty array runs the loop zero times and
        // leaves "rects" as an empty list.
        LONG low = 0, high = -1;
        SafeArrayGetLBound(rects, 1, &low);
        SafeArrayGetUBound(rects, 1, &high);
        // The array is flat, with four doubles for each rectangle: left, top, width and height.
        // Bounds 0 to 7 give groups at 0 and 4, and an incomplete group at the end is skipped. A
        // range that spans several lines can have several rectangles.
        for (LONG i = low; i + 3 <= high; i += 4) {
            JsonRaw(json, i > low ? ",[" : "[");
            for (LONG j = 0; j < 4; ++j) {
                double coordinate = 0;
                LONG at = i + j;
                SafeArrayGetElement(rects, &at, &coordinate);
                if (j > 0) {
                    JsonRaw(json, ",");
                }
                JsonNumber(json, coordinate);
            }
            JsonRaw(json, "]");
        }
        SafeArrayDestroy(rects);
    }
    JsonRaw(json, "]}");
}

/* The range at the caret: the caret range where the provider has one
 * (ITextProvider2), else the first selected range. */
static TextRange* CaretRange(Text* text) {
    Text* text2 = NULL;
    TextRange* caret = NULL;
    if (SUCCEEDED(text->lpVtbl->QueryInterface(text, &kText2, (void**)&text2))) {
        BOOL active = FALSE;
        // The result is judged by the pointer alone: caret stays NULL unless the provider sets it,
        // and then the selection is tried. The active flag is required by the call but is not
        // logged.
        text2->lpVtbl->GetCaretRange(text2, &active, &caret);
        text2->lpVtbl->Release(text2);
        if (caret != NULL) {
            return caret;
        }
    }
    SAFEARRAY* ranges = NULL;
    if (SUCCEEDED(text->lpVtbl->GetSelection(text, &ranges)) && ranges != NULL) {
        LONG first = 0;
        SafeArrayGetLBound(ranges, 1, &first);
        // The added reference keeps the range alive after SafeArrayDestroy releases the array's
        // own. With an empty array the call fails and caret stays NULL.
        SafeArrayGetElement(ranges, &first, &caret); /* adds a reference */
        SafeArrayDestroy(ranges);
    }
    return caret;
}

// Logs the document range first, then the offset of the caret, then the character, word and line
// around it. Without a caret range only "document" is written, and without the pattern there is no
// "text" member at all.
static void TextPattern(Json* json, IRawElementProviderSimple* e) {
    static const struct {
        int unit;
        const char* name;
    } kUnits[] = {
        {kTextUnitCharacter, "character"}, {kTextUnitWord, "word"}, {kTextUnitLine, "line"}};
    IUnknown* pattern = Pattern(e, UIA_TextPatternId);
    Text* text = NULL;
    TextRange* document = NULL;
    if (pattern == NULL) {
        return;
    }
    if (SUCCEEDED(IUnknown_QueryInterface(pattern, &kText, (void**)&text)) &&
        SUCCEEDED(text->lpVtbl->get_DocumentRange(text, &document)) && document != NULL) {
        JsonKey(json, "text");
        JsonRaw(json, "{");
        JsonKey(json, "document");
        RangeFacts(json, document, document);
        TextRange* caret = CaretRange(text);
        if (caret != NULL) {
            int offset = 0;
            // The offset is that of the range's start, so if CaretRange fell back to a selection,
            // this is where the selection begins.
            caret->lpVtbl->CompareEndpoints(caret, kEndpointStart, document, kEndpointStart,
                                            &offset);
            JsonKey(json, "caret");
            JsonNumber(json, offset);
            for (size_t i = 0; i < sizeof kUnits / sizeof kUnits[0]; ++i) {
                TextRange* unit = NULL;
                // ExpandToEnclosingUnit changes the range it is called on, so each unit starts
                // from a fresh clone of the caret. With the caret at 5 in "one two", the character
                // is 5 to 6 and the word 4 to 7; reusing one range would start the line from the
                // word's ends instead.
                if (SUCCEEDED(caret->lpVtbl->Clone(caret, &unit)) && unit != NULL) {
                    unit->lpVtbl->ExpandToEnclosingUnit(unit, kUnits[i].unit);
                    JsonKey(json, kUnits[i].name);
                    RangeFacts(json, unit, document);
                    unit->lpVtbl->Release(unit);
                }
            }
            caret->lpVtbl->Release(caret);
        }
        JsonRaw(json, "}");
        document->lpVtbl->Release(document);
    }
    // Outside the block above because QueryInterface may have succeeded while get_DocumentRange
    // failed, and the reference must go in that case too.
    if (text != NULL) {
        text->lpVtbl->Release(text);
    }
    IUnknown_Release(pattern);
}

// Accepts NULL, so a caller can pass on a pointer that was not filled in. The result has its own
// reference, which the caller releases whatever happens to the element passed in.
static IRawElementProviderFragment* FragmentOf(IUnknown* e) {
    IRawElementProviderFragment* fragment = NULL;
    if (e == NULL || FAILED(IUnknown_QueryInterface(e, &kFragment, (void**)&fragment))) {
        return NULL;
    }
    return fragment;
}

// Logs [left, top, width, height], not the right and bottom edges. The early return also keeps the
// uninitialised rectangle from being read after a failed call; "rect" is then absent.
static void Bounds(Json* json, IRawElementProviderFragment* fragment) {
    struct UiaRect r;
    if (fragment == NULL ||
        FAILED(IRawElementProviderFragment_get_BoundingRectangle(fragment, &r))) {
        return;
    }
    JsonKey(json, "rect");
    JsonRaw(json, "[");
    JsonNumber(json, r.left);
    JsonRaw(json, ",");
    JsonNumber(json, r.top);
    JsonRaw(json, ",");
    JsonNumber(json, r.width);
    JsonRaw(json, ",");
    JsonNumber(json, r.height);
    JsonRaw(json, "]");
}

/* One element's own facts, as the members of an object already opened. */
static void Facts(Json* json, IRawElementProviderSimple* e) {
    Property(json, e, "name", UIA_NamePropertyId);
    Property(json, e, "type", UIA_ControlTypePropertyId);
    Property(json, e, "description", UIA_FullDescriptionPropertyId);
    Property(json, e, "help", UIA_HelpTextPropertyId);
    Property(json, e, "focused", UIA_HasKeyboardFocusPropertyId);
    Property(json, e, "focusable", UIA_IsKeyboardFocusablePropertyId);
    Patterns(json, e);
    Range(json, e);
    ValueText(json, e);
    TextPattern(json, e);
    IRawElementProviderFragment* fragment = FragmentOf((IUnknown*)e);
    Bounds(json, fragment);
    if (fragment != NULL) {
        IRawElementProviderFragment_Release(fragment);
    }
}

// The reverse of FragmentOf, but the fragment must not be NULL. The caller releases the result.
static IRawElementProviderSimple* SimpleOf(IRawElementProviderFragment* fragment) {
    IRawElementProviderSimple* simple = NULL;
    if (FAILED(IRawElementProviderFragment_QueryInterface(fragment, &kSimple, (void**)&simple))) {
        return NULL;
    }
    return simple;
}

// Logs a single element without its children, for the events; Tree is the recursive form.
static void Element(Json* json, IRawElementProviderSimple* e) {
    JsonRaw(json, "{");
    Facts(json, e);
    JsonRaw(json, "}");
}

// Writes the element and then its descendants, depth first, in a nested "children" array. The
// fragment is borrowed: the caller keeps its reference. An element without the simple interface
// still gets an object, holding only its children.
static void Tree(Json* json, IRawElementProviderFragment* fragment, int depth) {
    IRawElementProviderSimple* simple = SimpleOf(fragment);
    JsonRaw(json, "{");
    if (simple != NULL) {
        Facts(json, simple);
        IRawElementProviderSimple_Release(simple);
    }
    JsonKey(json, "children");
    JsonRaw(json, "[");
    IRawElementProviderFragment* child = NULL;
    // At the depth limit the children are not asked for, so "children" is empty there just as it
    // is for a leaf. The limit also ends the recursion if a provider's navigation loops back on
    // itself.
    if (depth < kMaxDepth) {
        IRawElementProviderFragment_Navigate(fragment, NavigateDirection_FirstChild, &child);
    }
    for (int n = 0; child != NULL && n < kMaxChildren; ++n) {
        if (n > 0) {
            JsonRaw(json, ",");
        }
        Tree(json, child, depth + 1);
        // The next sibling is reached from the current child, so it must be fetched before that
        // child is released.
        IRawElementProviderFragment* next = NULL;
        IRawElementProviderFragment_Navigate(child, NavigateDirection_NextSibling, &next);
        IRawElementProviderFragment_Release(child);
        child = next;
    }
    JsonRaw(json, "]}");
}

/* The element named `name` under `fragment`, walked in tree order, with a
 * reference the caller releases. */
static IRawElementProviderSimple* Find(IRawElementProviderFragment* fragment, const wchar_t* name,
                                       int depth) {
    IRawElementProviderSimple* simple = SimpleOf(fragment);
    if (simple != NULL) {
        VARIANT v;
        VariantInit(&v);
        // The name must match whole and in case. The null test is needed because a null BSTR is a
        // valid empty string, which wcscmp cannot read.
        if (SUCCEEDED(IRawElementProviderSimple_GetPropertyValue(simple, UIA_NamePropertyId, &v)) &&
            v.vt == VT_BSTR && v.bstrVal != NULL && wcscmp(v.bstrVal, name) == 0) {
            VariantClear(&v);
            // The reference from SimpleOf passes to the caller here; on a mismatch it is released
            // below. The fragment itself is tested before its children, so the root can match too.
            return simple;
        }
        VariantClear(&v);
        IRawElementProviderSimple_Release(simple);
    }
    IRawElementProviderFragment* child = NULL;
    if (depth < kMaxDepth) {
        IRawElementProviderFragment_Navigate(fragment, NavigateDirection_FirstChild, &child);
    }
    // There is no limit on siblings here, unlike in Tree, so an element past the 64th child can be
    // found though it is not in the logged tree.
    while (child != NULL) {
        IRawElementProviderSimple* found = Find(child, name, depth + 1);
        if (found != NULL) {
            // Letting go of the child does not affect the match, which holds a reference of its
            // own.
            IRawElementProviderFragment_Release(child);
            return found;
        }
        IRawElementProviderFragment* next = NULL;
        IRawElementProviderFragment_Navigate(child, NavigateDirection_NextSibling, &next);
        IRawElementProviderFragment_Release(child);
        child = next;
    }
    return NULL;
}

// Logs "invoked" as true only when the element was found, offers the Invoke pattern and its Invoke
// call succeeded; a failure at any of these steps gives false.
static void InvokeNamed(Json* json, IRawElementProviderFragment* root, const wchar_t* name) {
    IRawElementProviderSimple* target = Find(root, name, 0);
    Invoke* invoke = NULL;
    JsonKey(json, "invoked");
    if (target == NULL) {
        JsonRaw(json, "false");
        return;
    }
    IUnknown* pattern = Pattern(target, UIA_InvokePatternId);
    if (pattern != NULL && SUCCEEDED(IUnknown_QueryInterface(pattern, &kInvoke, (void**)&invoke))) {
        // This runs the program's own action within the call. The caller has set walking, so
        // events that the action raises before it returns are not logged.
        JsonRaw(json, SUCCEEDED(invoke->lpVtbl->Invoke(invoke)) ? "true" : "false");
        invoke->lpVtbl->Release(invoke);
    } else {
        JsonRaw(json, "false");
    }
    if (pattern != NULL) {
        IUnknown_Release(pattern);
    }
    IRawElementProviderSimple_Release(target);
}

/* The element, the root of its fragment (the window) and, walked from that
 * root, the whole tree as it stands. */
static void ElementAndTree(Json* json, IRawElementProviderSimple* e) {
    JsonKey(json, "element");
    Element(json, e);
    IRawElementProviderFragment* fragment = FragmentOf((IUnknown*)e);
    IRawElementProviderFragmentRoot* root = NULL;
    if (fragment != NULL) {
        // The result is not checked: root stays NULL unless the provider sets it, and FragmentOf
        // passes NULL through, so "tree" is then left out.
        IRawElementProviderFragment_get_FragmentRoot(fragment, &root);
        IRawElementProviderFragment_Release(fragment);
    }
    // The root comes back as a fragment root, while Tree needs the fragment interface. Asking for
    // it adds a second reference, so both pointers are released below.
    IRawElementProviderFragment* rootFragment = FragmentOf((IUnknown*)root);
    if (rootFragment != NULL) {
        JsonKey(json, "tree");
        Tree(json, rootFragment, 0);
        IRawElementProviderFragment_Release(rootFragment);
    }
    if (root != NULL) {
        IRawElementProviderFragmentRoot_Release(root);
    }
}

// Logs the call and, for the outermost one, the tree of the provider handed over, then carries out
// an "invoke:" command if wParam holds one. It returns 0 in every case; uia_client.exe checks that
// the message was answered, not this value.
EXPORTED LRESULT WINAPI UiaReturnRawElementProvider(HWND hwnd, WPARAM wParam, LPARAM lParam,
                                                    IRawElementProviderSimple* provider) {
    Json json;
    Begin(&json, "UiaReturnRawElementProvider");
    JsonKey(&json, "hwnd");
    JsonNumber(&json, (double)(UINT_PTR)hwnd);
    JsonKey(&json, "lParam");
    JsonNumber(&json, (double)lParam);
    // The walk calls into the program, which can come back to this function. A nested call skips
    // the walk, or the two would call each other without end.
    if (provider != NULL && !walking) {
        walking = 1;
        IRawElementProviderFragment* root = FragmentOf((IUnknown*)provider);
        if (root != NULL) {
            JsonKey(&json, "tree");
            // Written before the command is carried out, so the tree shows the window as it was
            // before the invocation.
            Tree(&json, root, 0);
            wchar_t command[256];
            // Named global atoms lie between 0xC000 and 0xFFFF, so other values, such as 0 from a
            // client started without a name, are not looked up. The length must exceed the 7
            // characters of "invoke:", so an empty name is ignored: "invoke:OK" has 9 and leaves
            // "OK". The client deletes the atom once the message returns, so it has to be read
            // during this call.
            if (wParam >= 0xC000 && wParam <= 0xFFFF &&
                GlobalGetAtomNameW((ATOM)wParam, command, 256) > 7 &&
                wcsncmp(command, L"invoke:", 7) == 0) {
                JsonKey(&json, "invoke");
                JsonWide(&json, command + 7);
                InvokeNamed(&json, root, command + 7);
            }
            IRawElementProviderFragment_Release(root);
        }
        walking = 0;
    }
    Write(&json);
    return 0;
}

// Reports success with a null provider, so the caller gets no host element for the window. The
// output is cleared during a walk as well, and only the log line is then left out.
EXPORTED HRESULT WINAPI UiaHostProviderFromHwnd(HWND hwnd, IRawElementProviderSimple** provider) {
    Json json;
    if (provider != NULL) {
        *provider = NULL;
    }
    if (!walking) {
        Begin(&json, "UiaHostProviderFromHwnd");
        JsonKey(&json, "hwnd");
        JsonNumber(&json, (double)(UINT_PTR)hwnd);
        Write(&json);
    }
    return provider != NULL ? S_OK : E_INVALIDARG;
}

EXPORTED HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID id) {
    Json json;
    // An event raised while the walk is querying the provider is reported as delivered but not
    // logged. Going on would start another walk inside the first.
    if (walking) {
        return S_OK;
    }
    // Set before the element is queried, since reading its properties can make the program raise
    // events. It is cleared again before the line is written, which needs no provider.
    walking = 1;
    Begin(&json, "UiaRaiseAutomationEvent");
    JsonKey(&json, "event");
    JsonNumber(&json, id);
    if (provider != NULL) {
        JsonKey(&json, "element");
        Element(&json, provider);
    }
    walking = 0;
    Write(&json);
    return S_OK;
}

// Logs the old and new values before the element, whose own facts are read now and so show its
// state at the time of the event. The two VARIANTs are only read, and clearing them stays with the
// caller.
EXPORTED HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* provider,
                                                               PROPERTYID id, VARIANT oldValue,
                                                               VARIANT newValue) {
    Json json;
    if (walking) {
        return S_OK;
    }
    walking = 1;
    Begin(&json, "UiaRaiseAutomationPropertyChangedEvent");
    JsonKey(&json, "property");
    JsonNumber(&json, id);
    JsonKey(&json, "old");
    Variant(&json, &oldValue);
    JsonKey(&json, "new");
    Variant(&json, &newValue);
    if (provider != NULL) {
        JsonKey(&json, "element");
        Element(&json, provider);
    }
    walking = 0;
    Write(&json);
    return S_OK;
}

// Logs the kind and the processing as plain numbers, with a null text or activity as null. Unlike
// the other events it walks the whole tree from the fragment root, so the announcement can be
// compared with what the window held at that moment. Neither string is freed here.
NOTIFICATIONS HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple* provider,
                                                       int kind, int processing, BSTR text,
                                                       BSTR activity) {
    Json json;
    if (walking) {
        return S_OK;
    }
    walking = 1;
    Begin(&json, "UiaRaiseNotificationEvent");
    JsonKey(&json, "kind");
    JsonNumber(&json, kind);
    JsonKey(&json, "processing");
    JsonNumber(&json, processing);
    JsonKey(&json, "text");
    JsonWide(&json, text);
    JsonKey(&json, "activity");
    JsonWide(&json, activity);
    if (provider != NULL) {
        ElementAndTree(&json, provider);
    }
    walking = 0;
    Write(&json);
    return S_OK;
}

// The answer stays the same during a walk, so events may still be raised then; it is the raising
// functions that drop them, by testing walking.
EXPORTED BOOL WINAPI UiaClientsAreListening(void) {
    /* Asked before every event: not worth a line of its own. */
    return TRUE;
}
