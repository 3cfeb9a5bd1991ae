// The papers of gazoraschet.exe as Windows reads them: the version strings
// of Explorer's Details tab and the Task Manager in Cyrillic, and the
// manifest with the Windows versions, the DPI awareness and the rights.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <windows.h>

#include <string>
#include <vector>

namespace {

const wchar_t *programPath()
{
    static const std::wstring path = [] {
        std::string utf8 = GAZ_PROGRAM;
        std::wstring wide(utf8.size(), L'\0');
        wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(),
                                        int(wide.size())));
        // Windows' loader wants its own separator.
        for (wchar_t &c : wide)
            if (c == L'/')
                c = L'\\';
        return wide;
    }();
    return path.c_str();
}

// One value of the version resource's Russian string table, or "" with a
// failure.
std::wstring versionString(const wchar_t *name)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(programPath(), &ignored);
    if (size == 0) {
        ADD_FAILURE() << "no version resource, error " << GetLastError();
        return {};
    }
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(programPath(), 0, size, block.data())) {
        ADD_FAILURE() << "version resource unreadable";
        return {};
    }
    void *value = nullptr;
    UINT length = 0;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
    if (!VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0) {
        ADD_FAILURE() << "no version string";
        return {};
    }
    return std::wstring(static_cast<const wchar_t *>(value), length - 1);
}

std::string manifest()
{
    HMODULE module = LoadLibraryExW(programPath(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return {};
    std::string text;
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        if (HGLOBAL loaded = LoadResource(module, found))
            text.assign(static_cast<const char *>(LockResource(loaded)), SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}

} // namespace

TEST(ProgramPapers, VersionStringsReadInCyrillic)
{
    // The program's name as users read it, letter for letter.
    EXPECT_EQ(versionString(L"ProductName"), L"\u0413\u0410\u0417\u041E\u0420\u0410\u0421\u0427\u0415\u0422");
    EXPECT_EQ(versionString(L"FileDescription"), versionString(L"ProductName"));
    EXPECT_EQ(versionString(L"CompanyName"), versionString(L"ProductName") + L" developers");
    const std::wstring copyright = versionString(L"LegalCopyright");
    EXPECT_EQ(copyright.rfind(L"\u00A9 ", 0), 0u);
    EXPECT_NE(copyright.find(L"\u0413\u0410\u0417\u041E\u0420\u0410\u0421\u0427\u0415\u0422 developers"),
              std::wstring::npos);
    EXPECT_EQ(versionString(L"OriginalFilename"), L"gazoraschet.exe");
}

TEST(ProgramPapers, ManifestNamesWindows10And11AndTheUsersRights)
{
    const std::string text = manifest();
    ASSERT_FALSE(text.empty()) << "no manifest in the program";
    EXPECT_NE(text.find(R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)"), std::string::npos);
    EXPECT_NE(text.find(R"(level="asInvoker")"), std::string::npos);
    EXPECT_NE(text.find(">PerMonitorV2</dpiAwareness>"), std::string::npos);
}

TEST(ProgramPapers, ManifestDpiAwarenessIsWhatQtSets)
{
    // A process without the manifest, as this test is, gets its awareness
    // from Qt (per monitor, version 2): the manifest must say the same, or
    // Windows would hold the program to another scale than Qt reckons with.
    int argc = 1;
    char name[] = "program_papers_test";
    char *argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    // Per monitor; which version of it, Wine 8 does not tell apart.
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
              DPI_AWARENESS_PER_MONITOR_AWARE);
    EXPECT_NE(manifest().find(">PerMonitorV2</dpiAwareness>"), std::string::npos);
}
