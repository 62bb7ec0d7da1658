// The shop: a 3 x 3 grid of goods (six guns, three power-ups) with pictures, price
// labels that buy and stock counters, a picture on the left and the money shown
// under its icon. Purchases change only the carried stock and the upgrade levels.
#include "build.h"

#include "sim/state.h"
#include "world/base.h"

#include <iterator>
#include <string>

namespace {

using namespace screens;

// One good of the grid: its picture with the name under it, the price label that
// buys it, the stock counter beside the picture, and what a purchase adds to
// which stock (the carried ammunition or an upgrade level).
struct Good {
    const char* image;
    const char* name;
    const char* texture;
    const char* label;
    const char* counter;
    int32_t x, y; // the picture's corner
    int32_t price;
    int32_t* stock;
    int32_t amount;
};

const Good kGoods[] = {
    {"img_gun1", "Blaster", "pow_0", "limg_gun1", "timg_gun1", 356, 80, 10, &Game.CarriedAmmo[0],
     15},
    {"img_gun2", "Impulse Gun", "pow_1", "limg_gun2", "timg_gun2", 441, 80, 50,
     &Game.CarriedAmmo[1], 40},
    {"img_gun3", "Pump Gun", "pow_2", "limg_gun3", "timg_gun3", 526, 80, 25, &Game.CarriedAmmo[2],
     20},
    {"img_gun4", "R. Launcher", "pow_3", "limg_gun4", "timg_gun4", 356, 180, 70,
     &Game.CarriedAmmo[3], 10},
    {"img_gun5", "Flamer", "pow_4", "limg_gun5", "timg_gun5", 441, 180, 100, &Game.CarriedAmmo[4],
     120},
    {"img_gun6", "Plasma Gun", "pow_5", "limg_gun6", "timg_gun6", 526, 180, 60,
     &Game.CarriedAmmo[5], 30},
    {"img_shd", "Shield", "shd", "limg_shd", "timg_shd", 356, 280, 350, &Game.ShieldLevel, 1},
    {"img_spd", "Boost", "spd", "limg_spd", "timg_spd", 441, 280, 400, &Game.BoostLevel, 1},
    {"img_slm", "Slow Time", "slm", "limg_slm", "timg_slm", 526, 280, 550, &Game.SlowLevel, 1},
};

// With enough money the stock grows and the price is paid; without, nothing
// happens. Handlers take no arguments: one instance per good.
template <int32_t N> void BuyGood() {
    const Good& good = kGoods[N];
    if (Game.Money - good.price < 0) return;
    *good.stock += good.amount;
    Game.Money -= good.price;
}

constexpr GuiHandler kBuyers[] = {BuyGood<0>, BuyGood<1>, BuyGood<2>, BuyGood<3>, BuyGood<4>,
                                  BuyGood<5>, BuyGood<6>, BuyGood<7>, BuyGood<8>};
static_assert(std::size(kBuyers) == std::size(kGoods));

} // namespace

namespace screens {

void BuildShopWindow(int32_t W, int32_t H) {
    AddWindow("wnd_shop", "Shop", W / 2 - 350, H - 530, 700, 500, false, true);
    AddWidgets({
        {Kind::Button, "btn_s_back", "Back to Menu", 100, 400, 200, 40, BackToMenu},
        {Kind::Button, "btn_s_cont", "Continue", 400, 400, 200, 40, ContinueFromShop},
    });
    AddImage({Kind::Image, "img_bot", "", 110, 80, 200, 200}, "shp_bot");
    for (size_t i = 0; i < std::size(kGoods); ++i) {
        const Good& good = kGoods[i];
        AddImage({Kind::Image, good.image, good.name, good.x, good.y, 32, 32}, good.texture);
        const std::string price = "Cost " + std::to_string(good.price) + "$";
        AddWidget(
            {Kind::Label, good.label, price.c_str(), good.x - 16, good.y + 60, 64, 20, kBuyers[i]});
        AddWidget({Kind::Text, good.counter, "x0", good.x - 36, good.y, 64, 20});
    }
    AddImage({Kind::Image, "img_mon", "Money", 185, 280, 32, 32}, "mon");
    AddWidget({Kind::Label, "btn_tot_money", "Money: 1000$", 160, 340, 80, 20});
}

} // namespace screens

void ShopRefresh() {
    if (!GuiElement("wnd_shop").Visible) return;
    if (Game.Money <= 0) Game.Money = 0;
    GuiElement("btn_tot_money").Caption = "Total " + std::to_string(Game.Money) + "$";
    for (const Good& good : kGoods)
        GuiElement(good.counter).Caption = "x" + std::to_string(*good.stock);
}
