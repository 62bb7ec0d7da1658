// The handlers of the editor's panel and model windows.
#include "editor.h"

#include "gui/gui.h"
#include "world/prepare.h"
#include "world/view.h"

#include <navro3d.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

// The value of one digit in base 10 or 16; -1 when it is none.
int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (base == 16 && lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

} // namespace

// Trims white space, takes one optional sign, then decimal digits, or hex digits after '$': " -$10
// " gives -16. The result is written to value only on success, so callers that ignore the return
// keep their old setting when the text is bad.
bool ParseEditorInt(const std::string& text, int32_t& value) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    std::string s = text.substr(begin, end - begin);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    const int base = !s.empty() && s[0] == '$' ? 16 : 10;
    if (base == 16) s.erase(0, 1);
    if (s.empty()) return false;
    uint64_t n = 0;
    for (char c : s) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return false;
        n = n * base + static_cast<uint64_t>(digit);
        // Tested after every digit, so n is within 32 bits before the next multiplication and
        // cannot wrap, however long the text is.
        if (n > 0xFFFFFFFFull) return false;
    }
    int64_t result = static_cast<int64_t>(n);
    // Eight hex digits are the 32 bits themselves: "$FFFFFFFF" is -1.
    if (base == 16) result = static_cast<int32_t>(static_cast<uint32_t>(n));
    if (negative) result = -result;
    // The loop lets through 4294967295, which is refused here as too large for int32_t.
    // "-$80000000" is refused too: the bits mean -2147483648, and its negation does not fit.
    if (result < INT32_MIN || result > INT32_MAX) return false;
    value = static_cast<int32_t>(result);
    return true;
}

void SnapOn() {
    Editor.SnapToGrid = 1;
}

void SnapOff() {
    Editor.SnapToGrid = 0;
}

void EditorResetCamera() {
    ResetCamera();
}

void EditorSort() {
    HistoryBegin();
    SortObjects();
    HistoryEnd();
}

void FogClicked() {
    if (GuiElement("chk_fog").Checked) {
        Fog_Enable();
        Fog_SetMode(2);
    } else {
        Fog_Disable();
    }
}

void ApplyLightColour() {
    // EditorTick passes the colour to the material at every step, so storing it is enough to make
    // it show.
    ParseEditorInt(GuiElement("edt_fcol").Caption, World.LightColour);
}

void ApplyViewDistance() {
    int32_t distance = 0;
    // Parsed into a local first so the cap applies before the world sees the number: "500" is
    // stored as 200, and unreadable text leaves the distance as it was.
    if (ParseEditorInt(GuiElement("edt_fdist").Caption, distance))
        World.ViewDistance = std::min(distance, 200);
}

// The two model windows replace each other. The caption of btn_actmodel is the chosen model
// itself, so clearing it stops the preview and makes PlaceInput place nothing until a row is
// picked.
void ShowStaticModels() {
    GuiShow("wnd_fam", false);
    GuiShow("wnd_sm", true);
    GuiElement("btn_actmodel").Caption.clear();
}

void ShowAnimModels() {
    GuiShow("wnd_fam", true);
    GuiShow("wnd_sm", false);
    GuiElement("btn_actmodel").Caption.clear();
}

namespace {

// The row under the list's selection bar; nothing past the last row.
std::string SelectedItem(const char* list) {
    const Ilist* rows = GuiElementAs<Ilist>(list);
    // The list box does not bound Selected: a click below the last of 3 rows can leave it at 5.
    // That counts as no choice, and the empty string then clears the model.
    if (!rows || rows->Selected < 0 || rows->Selected >= rows->Rows.Count) return "";
    return rows->Rows.Items[rows->Selected];
}

} // namespace

void ChooseStaticModel() {
    GuiElement("btn_actmodel").Caption = SelectedItem("lst_sm");
    // The kind goes to AddObject together with the name, so it has to change whenever a model is
    // picked from the other list.
    Editor.PlaceKind = "sm";
}

void ChooseAnimModel() {
    GuiElement("btn_actmodel").Caption = SelectedItem("lst_fam");
    Editor.PlaceKind = "fam";
}

// Set and delete exclude each other, so one Shift+click does not place an object and delete it in
// the same step.
void SetActorClicked() {
    GuiElement("chk_del_actor").Checked = 0;
}

void DeleteActorClicked() {
    GuiElement("chk_set_actor").Checked = 0;
}

void ApplyAngle() {
    // While "chk_rnd" is checked, EditorStatus overwrites this angle at every step.
    ParseEditorInt(GuiElement("edt_angle").Caption, Editor.PlaceAngle);
}

void SaveClicked() {
    EditorSave(GuiElement("edt_fname").Caption);
}

void LoadClicked() {
    EditorLoad(GuiElement("edt_fname").Caption);
}

void NameNoWay() {
    Editor.PolyName = "noway";
}

void ApplyPolyName() {
    Editor.PolyName = GuiElement("edt_name").Caption;
}

void EndPoly() {}
