// The generated files the game asks for by name, and what the tests need to
// know about each, kept once for every test of the generator's output.
#pragma once

#include <string>

namespace generated {

// What a static model is for: the model tests check its box against the rules
// the game applies to that kind (grid cells, door openings, reach, sizes).
enum class Role {
    Wall,
    Door,
    OpenDoor,
    Lift,
    OpenLift,
    Floor,
    HighRoof,
    LowRoof,
    Lamp,
    Rail,
    Teleport,
    Marker,
    Generator,
    Pickup,
    Shot,
    Debris,
    Prop
};

struct StaticModel {
    const char* name;
    Role role;
};

// Every static model. The game opens all but the props by name; the props are
// the level designer's to place.
inline constexpr StaticModel kStaticModels[] = {
    {"floor1", Role::Floor},
    {"floor2", Role::Floor},
    {"wall1", Role::Wall},
    {"door1", Role::Door},
    {"dooropen1", Role::OpenDoor},
    {"walllift1", Role::Lift},
    {"wallliftopen1", Role::OpenLift},
    {"walllift2", Role::Lift},
    {"wallliftopen2", Role::OpenLift},
    {"glass1", Role::Wall},
    {"up1", Role::Wall},
    {"up2", Role::Wall},
    {"down1", Role::Wall},
    {"roof1", Role::HighRoof},
    {"roof2", Role::LowRoof},
    {"rooflamp", Role::Lamp},
    {"border1", Role::Rail},
    {"a_tel", Role::Teleport},
    {"a_can", Role::Marker},
    {"a_fire", Role::Marker},
    {"a_det", Role::Marker},
    {"a_boom", Role::Marker},
    {"a_boss", Role::Marker},
    {"gen1", Role::Generator},
    {"gen2", Role::Generator},
    {"heal", Role::Pickup},
    {"spd", Role::Pickup},
    {"slm", Role::Pickup},
    {"shd", Role::Pickup},
    {"mon", Role::Pickup},
    {"slw", Role::Pickup},
    {"pow_0", Role::Pickup},
    {"pow_1", Role::Pickup},
    {"pow_2", Role::Pickup},
    {"pow_3", Role::Pickup},
    {"pow_4", Role::Pickup},
    {"pow_5", Role::Pickup},
    {"fireball0", Role::Shot},
    {"fireball1", Role::Shot},
    {"fireball2", Role::Shot},
    {"fireball3", Role::Shot},
    {"evilball", Role::Shot},
    {"blood1", Role::Debris},
    {"stone", Role::Debris},
    {"box1", Role::Debris},
    {"box2", Role::Debris},
    {"meat", Role::Debris},
    {"alien1", Role::Debris},
    {"crate1", Role::Prop},
    {"pillar1", Role::Prop},
    {"console1", Role::Prop},
    {"pipes1", Role::Prop},
    {"plant1", Role::Prop},
    {"statue1", Role::Prop},
    {"neon1", Role::Prop},
    {"lamppost1", Role::Prop},
    {"barrel1", Role::Prop},
    {"tank1", Role::Prop},
};

// The animated figures: a lower and an upper half, drawn together with one
// frame number.
struct Figure {
    const char* lower;
    const char* upper;
};
inline constexpr Figure kFigures[] = {{"jinn.attack", "jinn.storm"}, {"enemy1.walk", "enemy1.top"},
                                      {"enemy2.walk", "enemy2.top"}, {"enemy3.walk", "enemy3.top"},
                                      {"enemy4.walk", "enemy4.top"}, {"enemy5.walk", "enemy5.top"},
                                      {"enemy6.walk", "enemy6.top"}};

// A model's skin is the texture named like the model up to its first ".".
inline std::string skinOf(const std::string& model) {
    return model.substr(0, model.find('.'));
}

// Pictures with alpha, stored as TGA; they are drawn as sprites.
inline constexpr const char* kSprites[] = {
    "light", "lamp",  "sun",      "uni",   "flash", "flash2", "shadow", "m_flash",
    "exp",   "flam",  "evilball", "cross", "go",    "well",   "menu",   "logo2",
    "g_dec", "g_but", "shp_bot",  "pow_0", "pow_1", "pow_2",  "pow_3",  "pow_4",
    "pow_5", "shd",   "spd",      "slm",   "mon",   "a_tel"};
// Opaque pictures, stored as JPEG.
inline constexpr const char* kOpaquePictures[] = {"c2nitebk", "c2niteft", "c2niteup", "c2nitedn",
                                                  "c2nitelf", "c2nitert", "g_bk",     "clouds"};

struct Sound {
    const char* name;
    bool loops; // played looping or back to back
    double maxSeconds;
};
// Every sound the game plays by name.
inline constexpr Sound kSounds[] = {
    {"carres", true, 1.0},     {"click", false, 0.3},  {"death", false, 1.5},
    {"doormove2", false, 1.2}, {"el", false, 2.2},     {"explosion", false, 2.5},
    {"flm", true, 1.5},        {"getpow", false, 1.0}, {"getshd", false, 1.0},
    {"meat", false, 1.0},      {"moan", false, 1.2},   {"off", true, 4.0},
    {"plasma", false, 1.0},    {"rpg", false, 1.2},    {"scrm", false, 1.0},
    {"select", false, 0.3},    {"sg", false, 1.0},     {"shd", false, 0.6},
    {"smg", false, 0.4},       {"tel", false, 1.2},    {"top_move", true, 1.5},
    {"well", false, 2.5},
};

} // namespace generated
