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

/* The pattern interfaces read here, as their vtables lay them out. */
typedef struct RangeValue RangeValue;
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

#define EXPORTED __declspec(dllexport)
#ifdef CC_UIA_BEFORE_1709
#define NOTIFICATIONS
#else
#define NOTIFICATIONS EXPORTED
#endif

enum { kMaxDepth = 12, kMaxChildren = 64 };

/* A walk writes nothing of its own calls back into the log. */
static int walking;

static void Write(Json* json) {
    wchar_t path[MAX_PATH];
    if (GetEnvironmentVariableW(L"CC_UIA_LOG", path, MAX_PATH) == 0) {
        JsonFree(json);
        return;
    }
    JsonRaw(json, "}\n");
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, json->text, (DWORD)json->length, &written, NULL);
        CloseHandle(file);
    }
    JsonFree(json);
}

static void Begin(Json* json, const char* call) {
    JsonInit(json);
    JsonRaw(json, "{");
    JsonKey(json, "call");
    JsonString(json, call);
}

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
            JsonRaw(json, v->boolVal ? "true" : "false");
            break;
        default:
            JsonRaw(json, "null");
            break;
    }
}

static void Property(Json* json, IRawElementProviderSimple* e, const char* key, PROPERTYID id) {
    VARIANT v;
    VariantInit(&v);
    JsonKey(json, key);
    if (SUCCEEDED(IRawElementProviderSimple_GetPropertyValue(e, id, &v))) {
        Variant(json, &v);
    } else {
        JsonRaw(json, "null");
    }
    VariantClear(&v);
}

static IUnknown* Pattern(IRawElementProviderSimple* e, PATTERNID id) {
    IUnknown* pattern = NULL;
    if (FAILED(IRawElementProviderSimple_GetPatternProvider(e, id, &pattern))) {
        return NULL;
    }
    return pattern;
}

static void Patterns(Json* json, IRawElementProviderSimple* e) {
    static const struct {
        PATTERNID id;
        const char* name;
    } kKnown[] = {{UIA_InvokePatternId, "Invoke"},         {UIA_ValuePatternId, "Value"},
                  {UIA_RangeValuePatternId, "RangeValue"}, {UIA_TextPatternId, "Text"},
                  {UIA_TogglePatternId, "Toggle"},         {UIA_WindowPatternId, "Window"}};
    JsonKey(json, "patterns");
    JsonRaw(json, "[");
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

static void Range(Json* json, IRawElementProviderSimple* e) {
    IUnknown* pattern = Pattern(e, UIA_RangeValuePatternId);
    RangeValue* range = NULL;
    if (pattern == NULL) {
        return;
    }
    if (SUCCEEDED(IUnknown_QueryInterface(pattern, &kRangeValue, (void**)&range))) {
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
        if (SUCCEEDED(value->lpVtbl->get_Value(value, &text))) {
            JsonKey(json, "value");
            JsonWide(json, text);
            SysFreeString(text);
        }
        value->lpVtbl->Release(value);
    }
    IUnknown_Release(pattern);
}

static IRawElementProviderFragment* FragmentOf(IUnknown* e) {
    IRawElementProviderFragment* fragment = NULL;
    if (e == NULL || FAILED(IUnknown_QueryInterface(e, &kFragment, (void**)&fragment))) {
        return NULL;
    }
    return fragment;
}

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
    IRawElementProviderFragment* fragment = FragmentOf((IUnknown*)e);
    Bounds(json, fragment);
    if (fragment != NULL) {
        IRawElementProviderFragment_Release(fragment);
    }
}

static IRawElementProviderSimple* SimpleOf(IRawElementProviderFragment* fragment) {
    IRawElementProviderSimple* simple = NULL;
    if (FAILED(IRawElementProviderFragment_QueryInterface(fragment, &kSimple, (void**)&simple))) {
        return NULL;
    }
    return simple;
}

static void Element(Json* json, IRawElementProviderSimple* e) {
    JsonRaw(json, "{");
    Facts(json, e);
    JsonRaw(json, "}");
}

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
    if (depth < kMaxDepth) {
        IRawElementProviderFragment_Navigate(fragment, NavigateDirection_FirstChild, &child);
    }
    for (int n = 0; child != NULL && n < kMaxChildren; ++n) {
        if (n > 0) {
            JsonRaw(json, ",");
        }
        Tree(json, child, depth + 1);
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
        if (SUCCEEDED(IRawElementProviderSimple_GetPropertyValue(simple, UIA_NamePropertyId, &v)) &&
            v.vt == VT_BSTR && v.bstrVal != NULL && wcscmp(v.bstrVal, name) == 0) {
            VariantClear(&v);
            return simple;
        }
        VariantClear(&v);
        IRawElementProviderSimple_Release(simple);
    }
    IRawElementProviderFragment* child = NULL;
    if (depth < kMaxDepth) {
        IRawElementProviderFragment_Navigate(fragment, NavigateDirection_FirstChild, &child);
    }
    while (child != NULL) {
        IRawElementProviderSimple* found = Find(child, name, depth + 1);
        if (found != NULL) {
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
        IRawElementProviderFragment_get_FragmentRoot(fragment, &root);
        IRawElementProviderFragment_Release(fragment);
    }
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

EXPORTED LRESULT WINAPI UiaReturnRawElementProvider(HWND hwnd, WPARAM wParam, LPARAM lParam,
                                                    IRawElementProviderSimple* provider) {
    Json json;
    Begin(&json, "UiaReturnRawElementProvider");
    JsonKey(&json, "hwnd");
    JsonNumber(&json, (double)(UINT_PTR)hwnd);
    JsonKey(&json, "lParam");
    JsonNumber(&json, (double)lParam);
    if (provider != NULL && !walking) {
        walking = 1;
        IRawElementProviderFragment* root = FragmentOf((IUnknown*)provider);
        if (root != NULL) {
            JsonKey(&json, "tree");
            Tree(&json, root, 0);
            wchar_t command[256];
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
    if (walking) {
        return S_OK;
    }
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

EXPORTED BOOL WINAPI UiaClientsAreListening(void) {
    /* Asked before every event: not worth a line of its own. */
    return TRUE;
}
