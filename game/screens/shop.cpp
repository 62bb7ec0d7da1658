// The shop: a 3 x 3 grid of goods (six guns, three power-ups) with pictures, price
// labels that buy and stock counters, a picture on the left and the money shown
// under its icon. Purchases change only the carried stock and the upgrade levels.
#include "build.h"

#include "sim/state.h"
#include "world/base.h"

#include <string>

const ShopGood ShopGoods[kShopGoods] = {
    {"limg_gun1", 10, &CarriedAmmo[0], 15},   {"limg_gun2", 50, &CarriedAmmo[1], 40},
    {"limg_gun3", 25, &CarriedAmmo[2], 20},   {"limg_gun4", 70, &CarriedAmmo[3], 10},
    {"limg_gun5", 100, &CarriedAmmo[4], 120}, {"limg_gun6", 60, &CarriedAmmo[5], 30},
    {"limg_shd", 350, &ShieldLevel, 1},       {"limg_spd", 400, &BoostLevel, 1},
    {"limg_slm", 550, &SlowLevel, 1},
};

void Buy(const ShopGood& good) {
    if (Money - good.price < 0) return;
    *good.stock += good.amount;
    Money -= good.price;
}

namespace {

using namespace screens;

// Handlers take no arguments: one instance per good.
template <int32_t Good> void BuyGood() {
    Buy(ShopGoods[Good]);
}

// One good of the grid: its picture with the name under it, the price label that
// buys it and the stock counter beside the picture.
struct GoodCell {
    const char* image;
    const char* name;
    const char* texture;
    const char* label;
    const char* price;
    const char* counter;
    int32_t x, y; // the picture's corner
    GuiHandler buy;
};

const GoodCell kCells[kShopGoods] = {
    {"img_gun1", "Blaster", "pow_0", "limg_gun1", "Cost 10$", "timg_gun1", 356, 80, BuyGood<0>},
    {"img_gun2", "Impulse Gun", "pow_1", "limg_gun2", "Cost 50$", "timg_gun2", 441, 80, BuyGood<1>},
    {"img_gun3", "Pump Gun", "pow_2", "limg_gun3", "Cost 25$", "timg_gun3", 526, 80, BuyGood<2>},
    {"img_gun4", "R. Launcher", "pow_3", "limg_gun4", "Cost 70$", "timg_gun4", 356, 180,
     BuyGood<3>},
    {"img_gun5", "Flamer", "pow_4", "limg_gun5", "Cost 100$", "timg_gun5", 441, 180, BuyGood<4>},
    {"img_gun6", "Plasma Gun", "pow_5", "limg_gun6", "Cost 60$", "timg_gun6", 526, 180, BuyGood<5>},
    {"img_shd", "Shield", "shd", "limg_shd", "Cost 350$", "timg_shd", 356, 280, BuyGood<6>},
    {"img_spd", "Boost", "spd", "limg_spd", "Cost 400$", "timg_spd", 441, 280, BuyGood<7>},
    {"img_slm", "Slow Time", "slm", "limg_slm", "Cost 550$", "timg_slm", 526, 280, BuyGood<8>},
};

Iimage& AddImage(const char* name, const char* caption, int32_t x, int32_t y, int32_t size,
                 const char* texture) {
    Iimage& image = static_cast<Iimage&>(AddWidget({Kind::Image, name, caption, x, y, size, size}));
    image.Texture = TextureOf(texture);
    return image;
}

} // namespace

namespace screens {

void BuildShopWindow(int32_t W, int32_t H) {
    AddWindow("wnd_shop", "Shop", W / 2 - 350, H - 530, 700, 500, false, true);
    AddWidgets({
        {Kind::Button, "btn_s_back", "Back to Menu", 100, 400, 200, 40, BackToMenu},
        {Kind::Button, "btn_s_cont", "Continue", 400, 400, 200, 40, ContinueFromShop},
    });
    AddImage("img_bot", "", 110, 80, 200, "shp_bot");
    for (const GoodCell& cell : kCells) {
        AddImage(cell.image, cell.name, cell.x, cell.y, 32, cell.texture);
        AddWidget(
            {Kind::Label, cell.label, cell.price, cell.x - 16, cell.y + 60, 64, 20, cell.buy});
        AddWidget({Kind::Text, cell.counter, "x0", cell.x - 36, cell.y, 64, 20});
    }
    AddImage("img_mon", "Money", 185, 280, 32, "mon");
    AddWidget({Kind::Label, "btn_tot_money", "Money: 1000$", 160, 340, 80, 20});
}

} // namespace screens

void ShopRefresh() {
    if (!GuiElement("wnd_shop").Visible) return;
    if (Money <= 0) Money = 0;
    GuiElement("btn_tot_money").Caption = "Total " + std::to_string(Money) + "$";
    static const char* const kGunCounters[6] = {"timg_gun1", "timg_gun2", "timg_gun3",
                                                "timg_gun4", "timg_gun5", "timg_gun6"};
    for (int32_t k = 0; k < 6; ++k)
        GuiElement(kGunCounters[k]).Caption = "x" + std::to_string(CarriedAmmo[k]);
    GuiElement("timg_shd").Caption = "x" + std::to_string(ShieldLevel);
    GuiElement("timg_spd").Caption = "x" + std::to_string(BoostLevel);
    GuiElement("timg_slm").Caption = "x" + std::to_string(SlowLevel);
}
