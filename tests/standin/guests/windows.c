// USER32 and GDI32 as a Windows program uses them. The argument picks the scenario.
#include "tests/standin/lib/guest.h"

static const char kClassName[] = "Recorder";

static UINT seen[16];
static unsigned seenCount;
static bool reportMessages;

static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (seenCount < COUNT_OF(seen)) {
        seen[seenCount++] = message;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
    } else if (reportMessages) {
        Report("message %x %x %08lx", message, wParam, lParam);
    }
    if (message == WM_DESTROY) {
        DestroyWindow(window);
        PostQuitMessage(5);
    }
    return message == WM_USER ? (LRESULT)wParam + lParam : DefWindowProcA(window, message, wParam, lParam);
}

// Compares what the procedure has received since the last call with a list that ends in 0.
static void CheckSeen(const UINT* expected) {
    unsigned count = 0;
    for (; expected[count] != 0; ++count) {
        CHECK_EQ(seen[count], expected[count]);
    }
    CHECK_EQ(seenCount, count);
    seenCount = 0;
}

static bool RectIs(const RECT* rect, LONG left, LONG top, LONG right, LONG bottom) {
    return rect->left == left && rect->top == top && rect->right == right && rect->bottom == bottom;
}

static void Register(void) {
    const WNDCLASSEXA windowClass = {.cbSize = sizeof windowClass,
                                     .style = CS_VREDRAW,
                                     .lpfnWndProc = Record,
                                     .hCursor = LoadCursorA(NULL, IDC_ARROW),
                                     .lpszClassName = kClassName};
    CHECK_EQ(RegisterClassExA(&windowClass), 0xC000);
}

static HWND Create(const char* className, const char* title, DWORD style, HWND parent) {
    return CreateWindowExA(WS_EX_APPWINDOW, className, title, style, 100, 50, 0, 0, parent, NULL, NULL, NULL);
}

static void CheckClasses(void) {
    const WNDCLASSA other = {.lpfnWndProc = Record, .lpszClassName = "Other"};
    CHECK_EQ(RegisterClassA(&other), 0xC001);
    CHECK_EQ(RegisterClassA(NULL), 0);

    HWND untitled = Create("OTHER", NULL, 0, NULL);
    CHECK_EQ(untitled, 0x5D000010);
    CHECK_EQ(Create("other", "child", WS_CHILD, NULL), 0x5D000020);
    CHECK_EQ(Create("other", "owned", 0, untitled), 0x5D000030);
    CHECK(!GetClientRect(untitled, &(RECT){0}));
    CHECK(!ClientToScreen(untitled, &(POINT){0}));
    CHECK_EQ(DispatchMessageA(&(MSG){untitled, WM_USER, 40, 2}), 42);
    CheckSeen((UINT[]){WM_USER, 0});

    CHECK(!UnregisterClassA(MAKEINTATOM(0xC001), NULL));
    CHECK(UnregisterClassA("oTHER", NULL));
    CHECK(!Create("Other", NULL, 0, NULL));
    CHECK(!Create(MAKEINTATOM(0xC000), NULL, 0, NULL));
}

static void CheckShowing(HWND window) {
    CHECK_EQ(GetWindowLongA(window, GWL_STYLE), WS_POPUP);
    CHECK(!ShowWindow(window, SW_SHOWNORMAL));
    CheckSeen((UINT[]){WM_ACTIVATEAPP, WM_ACTIVATE, WM_SIZE, WM_MOVE, 0});
    CHECK(ShowWindow(window, SW_SHOW));
    CHECK_EQ(GetWindowLongA(window, GWL_STYLE), WS_POPUP | WS_VISIBLE);
    CHECK(UpdateWindow(window));
    CHECK(UpdateWindow(window));
    CheckSeen((UINT[]){WM_PAINT, 0});

    CHECK(ShowWindow(window, SW_HIDE));
    CHECK(!ShowWindow(window, SW_SHOW));
    MSG message;
    for (int peek = 0; peek < 2; ++peek) {
        CHECK(PeekMessageA(&message, window, WM_PAINT, WM_PAINT, PM_REMOVE));
        CHECK(message.hwnd == window && message.message == WM_PAINT);
    }
    PAINTSTRUCT paint = {.fErase = TRUE, .rgbReserved[31] = 1};
    CHECK(!BeginPaint(window, &paint));
    CHECK(RectIs(&paint.rcPaint, 0, 0, 640, 480) && !paint.fErase && paint.rgbReserved[31] == 0);
}

static void CheckGeometry(HWND window) {
    RECT rect;
    CHECK(SetWindowPos(window, HWND_TOP, 30, 40, 200, 100, 0));
    CHECK(GetClientRect(window, &rect) && RectIs(&rect, 0, 0, 200, 100));
    CHECK(GetWindowRect(window, &rect) && RectIs(&rect, 30, 40, 230, 140));
    POINT point = {1, 2};
    CHECK(ClientToScreen(window, &point) && point.x == 31 && point.y == 42);
    CHECK(ScreenToClient(window, &point) && point.x == 1 && point.y == 2);
    CHECK(SetCursorPos(123, 45));
    CHECK(GetCursorPos(&point) && point.x == 123 && point.y == 45);

    CHECK(SetRect(&rect, 1, 2, 3, 4) && AdjustWindowRect(&rect, WS_CAPTION, FALSE) &&
          AdjustWindowRectEx(&rect, WS_CAPTION, FALSE, 0) && RectIs(&rect, 1, 2, 3, 4));
    CHECK_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 800);
    CHECK_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    CHECK_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
    CHECK_EQ(GetSystemMetrics(SM_CYCURSOR), 32);
    CHECK_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    CHECK_EQ(GetSystemMetrics(SM_CMOUSEBUTTONS), 3);
    CHECK_EQ(GetSystemMetrics(SM_CYCAPTION), 0);
}

static void CheckAttributes(HWND window) {
    CHECK_EQ(SetWindowLongA(window, GWL_USERDATA, 77), 0);
    CHECK_EQ(GetWindowLongA(window, GWL_USERDATA), 77);
    CHECK_EQ(GetWindowLongA(window, GWL_EXSTYLE), WS_EX_APPWINDOW);
    CHECK_EQ(GetWindowLongA(window, GWL_WNDPROC), Record);
    CHECK_EQ(SetClassLongA(window, GCL_STYLE, CS_DBLCLKS), CS_VREDRAW);
    HCURSOR arrow = LoadCursorA(NULL, IDC_ARROW);
    CHECK_EQ(SetClassLongA(window, GCL_HCURSOR, 0), arrow);
    CHECK(arrow && !SetCursor(arrow) && SetCursor(NULL) == arrow);
    CHECK(LoadIconA(NULL, "icon") && LoadImageA(NULL, "image", IMAGE_ICON, 0, 0, 0) && !GetMenu(window));
    CHECK(!DispatchMessageA(NULL) && !TranslateMessage(NULL));
}

static void CheckWindows(void) {
    Register();
    CheckClasses();
    HWND window = Create(kClassName, "title", WS_POPUP | WS_VISIBLE, NULL);
    CheckSeen((UINT[]){0});
    CheckShowing(window);
    CheckGeometry(window);
    CheckAttributes(window);

    seenCount = 0;
    DefWindowProcA(window, WM_SYSCOMMAND, SC_CLOSE | 1, 0);
    CheckSeen((UINT[]){WM_CLOSE, WM_DESTROY, WM_NCDESTROY, 0});
    CHECK(!DestroyWindow(window));
    MSG message;
    CHECK(PeekMessageA(&message, NULL, WM_QUIT, WM_QUIT, PM_NOREMOVE) && message.wParam == 5);
    CHECK(message.time != 0 && message.pt.x == 123 && message.pt.y == 45);
}

static void CheckScreenContext(void) {
    HDC screen = GetDC(NULL);
    CHECK_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    CHECK_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    CHECK_EQ(GetDeviceCaps(screen, RASTERCAPS),
             RC_BITBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB);
    PALETTEENTRY entries[10] = {[6] = {1, 1, 1, 1}};
    CHECK_EQ(GetSystemPaletteEntries(screen, 250, 10, entries), 10);
    CHECK_EQ(*(DWORD*)&entries[1], RGB(255, 255, 0));
    CHECK_EQ(*(DWORD*)&entries[6], 0);
    CHECK_EQ(GetSystemPaletteEntries(screen, 0, 0, NULL), 256);

    HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 5);
    CHECK(!SelectObject(screen, bitmap));
    BITMAPINFO described = {{.biSize = sizeof described.bmiHeader}};
    CHECK_EQ(GetDIBits(screen, bitmap, 0, 0, NULL, &described, DIB_RGB_COLORS), 5);
    CHECK(described.bmiHeader.biHeight == 5 && described.bmiHeader.biBitCount == 32);
    CHECK_EQ(described.bmiHeader.biSizeImage, 60);
    void* bits = &bits;
    CHECK(!CreateDIBSection(screen, &described, DIB_PAL_COLORS, &bits, NULL, 0) && !bits);
    CHECK(DeleteObject(bitmap) && !DeleteDC(screen) && ReleaseDC(NULL, screen));
}

// Red underlined spaces on blue: their pixels are known whatever the typeface looks like.
static void CheckDrawing(void) {
    enum { kSide = 16, kUnderlineRow = 12 };
    const struct {
        BITMAPINFOHEADER header;
        DWORD masks[3];
    } info = {{sizeof info.header, kSide, -kSide, 1, 16, BI_BITFIELDS}, {0xF800, 0x07E0, 0x001F}};
    WORD(*pixels)[kSide];
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP section =
        CreateDIBSection(dc, (const BITMAPINFO*)&info, DIB_RGB_COLORS, (void**)&pixels, NULL, 0);
    CHECK(SelectObject(dc, section));
    const LOGFONTA font = {.lfHeight = -11, .lfWeight = FW_BOLD, .lfUnderline = TRUE, .lfFaceName = "Any"};
    CHECK(SelectObject(dc, CreateFontIndirectA(&font)));
    CHECK_EQ(SetTextColor(dc, PALETTERGB(255, 0, 0)), RGB(0, 0, 0));
    CHECK_EQ(SetTextColor(dc, RGB(255, 0, 0)), RGB(255, 0, 0));
    CHECK_EQ(SetBkColor(dc, RGB(0, 0, 255)), RGB(255, 255, 255));

    RECT rect = {0, 0, kSide, kSide};
    CHECK_EQ(DrawTextA(dc, "  ignored", 2, &rect, DT_RIGHT), 14);
    CHECK(pixels[0][7] == 0 && pixels[0][8] == 0x001F && pixels[kUnderlineRow][15] == 0xF800);
    CHECK_EQ(DrawTextA(dc, "A\r\nAA", -1, &rect, DT_CALCRECT), 28);
    CHECK(RectIs(&rect, 0, 0, 18, 28));

    BYTE line[kSide][3];
    BITMAPINFO bottomUp = {{sizeof bottomUp.bmiHeader, kSide, kSide, 1, 24}};
    CHECK_EQ(GetDIBits(dc, section, kSide - 1 - kUnderlineRow, 1, line, &bottomUp, DIB_RGB_COLORS), 1);
    CHECK(line[15][0] == 0 && line[15][1] == 0 && line[15][2] == 255);
    CHECK(DeleteDC(dc) && DeleteObject(section));
}

// Reports every message until the window is closed.
static int ReportInput(void) {
    Register();
    HWND window = Create(kClassName, "title", WS_POPUP, NULL);
    ShowWindow(window, SW_SHOWNORMAL);
    while (SetFocus(window) != window) {
        PeekMessageA(&(MSG){0}, NULL, 0, 0, PM_NOREMOVE);
        Pause(10);
    }
    reportMessages = true;
    Report("listening");
    MSG message = {0};
    while (message.message != WM_QUIT) {
        if (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            Pause(2);
        }
    }
    return message.wParam;
}

int GuestMain(void) {
    if (HasArgument("input")) {
        return ReportInput();
    }
    if (HasArgument("boxes")) {
        Report("answer %d", MessageBoxA(NULL, "Go on?", "Caf\xE9", MB_YESNO | MB_ICONWARNING));
        Report("answer %d", MessageBoxA(NULL, NULL, "Second", MB_OKCANCEL));
        return 0;
    }
    CheckWindows();
    CheckScreenContext();
    CheckDrawing();
    return 0;
}
