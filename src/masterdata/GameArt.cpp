/*
 * Describes the game's pictures as data: each entry is an emoji or a simple shape with its
 * colours, and its position in its table is the sprite index used elsewhere. The short helpers E,
 * M, C and S build entries, one function per list holds its table, and DefsOf maps a list id to
 * that function. GameSprites offers the tables through the SpriteCatalog interface, and
 * InstallGameSprites registers it. Tables are built on first use and do not change afterwards.
 * Inserting or removing an entry in the middle shifts the later indices, so additions belong at
 * the end.
 */
#include "masterdata/GameArt.h"

#include <vector>

namespace ad::gfx {

namespace {

using Shape = SpriteShape;
using Bake = SpriteBake;
using Def = SpriteDef;

// The base of the three emoji helpers. The tint goes into c1, the same field S uses for a shape's
// first colour, while c2 and c3 keep SpriteDef's own defaults. The glyphs are plain char literals,
// so their bytes depend on the source and execution character sets the compiler is told to use.
Def E(const char* glyph, const char* what, Bake bake = Bake::Natural, std::uint32_t tint = 0xFFFFFF) {
    Def d;
    d.shape = Shape::Emoji;
    d.glyph = glyph;
    d.what = what;
    d.bake = bake;
    d.c1 = tint;
    return d;
}
// For pictures whose colour is chosen where they are drawn, such as weapon icons in a rarity
// colour. The tint stays white here.
Def M(const char* glyph, const char* what) {
    return E(glyph, what, Bake::Mono);
}
// Bakes one colour into the picture, which lets a single glyph serve several entries. The tint has
// no default, so a call has to name it. It reads as red, green, blue: 0xE03020 is mostly red.
Def C(const char* glyph, const char* what, std::uint32_t tint) {
    return E(glyph, what, Bake::Colorize, tint);
}
// Colours left out are white, and their meaning depends on the shape: a Backdrop takes sky,
// horizon and ground, while a Gem entry here passes just one. Glyph and bake are not set, so they
// keep SpriteDef's defaults.
Def S(Shape shape, const char* what, std::uint32_t c1 = 0xFFFFFF, std::uint32_t c2 = 0xFFFFFF,
      std::uint32_t c3 = 0xFFFFFF) {
    Def d;
    d.shape = shape;
    d.what = what;
    d.c1 = c1;
    d.c2 = c2;
    d.c3 = c3;
    return d;
}

// Arm pictures by the arm row's picture index (Arm0 .. Arm33).
const std::vector<Def>& ArmDefs() {
    // Position is the key: Vermillion is 0, Curse is 27 and Acacia is 33. A function-local static
    // is built on the first call and lives until the program ends, so the returned reference stays
    // valid; the other tables work the same way.
    static const std::vector<Def> d = {
        C("🦅", "Vermillion: a red bird", 0xE03020),
        E("🤖", "GP1048: a robot"),
        E("🪵", "Lumberjack: logs"),
        E("⛪", "Cleric: a chapel"),
        E("🐕", "Tamer: a hound"),
        E("⛩", "Onmyoji: a shrine gate"),
        E("🪚", "Carpenter: a saw"),
        E("🦝", "Thief: a masked raccoon"),
        E("🧌", "BarBarian: a troll"),
        E("🎻", "Bard: a fiddle"),
        E("🧙", "Mage: a wizard"),
        E("💂", "Guard: a guardsman"),
        E("🧹", "Witch: a broom"),
        E("⚒", "Blacksmith: hammer and pick"),
        E("🏹", "Hunter: a bow"),
        E("🦉", "Wise: an owl"),
        E("⚗", "Alchemist: an alembic"),
        E("🥊", "Bouncer: a glove"),
        E("💀", "Death: a skull"),
        E("🏇", "Knight: a rider"),
        E("🧠", "ESPer: a brain"),
        E("😤", "Berserker: a fuming face"),
        E("🥷", "Assassin: a ninja"),
        E("💊", "Pharmacist: a pill"),
        E("✝", "Cross: a cross"),
        E("🧓", "Hermit: an old sage"),
        E("🐲", "Dragoon: a dragon"),
        E("🪬", "Curse: an amulet"),
        E("👑", "Warlord: a crown"),
        E("🏯", "Samurai: a castle"),
        E("⛓", "Executioner: chains"),
        E("⚔", "Swordmaster: crossed swords"),
        E("🎨", "Sketch: a palette"),
        E("🌳", "Acacia: a tree"),
    };
    return d;
}

// Screen-popup plates: 0 weakness hit, 1..3 heat, volt, cold.
const std::vector<Def>& DmgBgDefs() {
    // Positions 1 to 3 equal the values of ElemType's Heat, Volt and Cold, which
    // SprMgr::GetElemBgId returns unchanged. Its -1 for other elements is outside the list and
    // gives the empty sprite. The tick plate comes after them at 4, so it has no element value.
    static const std::vector<Def> d = {S(Shape::Plate, "weakness plate", 0x2A1A10, 0xF4B42A),
                                       S(Shape::Plate, "heat plate", 0x4A1410, 0xE6482E),
                                       S(Shape::Plate, "volt plate", 0x3A3010, 0xF4B42A),
                                       S(Shape::Plate, "cold plate", 0x10303A, 0x28CCDF),
                                       // Heals, regeneration and poison ticks.
                                       S(Shape::Plate, "tick plate", 0x1C2418, 0xB8C8A8)};
    return d;
}

// Shared tints that keep a theme alike across entries. Changing one recolours each entry that
// names it: kUndead, for example, covers the starved dog, the undead princess and the Rotten King.
// kGhost is also used by the speaker portraits below.
constexpr std::uint32_t kUndead = 0x8FA878, kIce = 0x7FD0FF, kFire = 0xFF5A30, kSand = 0xE0B870,
                        kPoison = 0xA060E0, kDark = 0x6050A0, kGold = 0xFFD040, kSteel = 0xA8B0B8,
                        kGhost = 0x90F0FF, kShadow = 0x9050A0, kGreen = 0x70D060;

// Enemy pictures by the enemy row's picture index (table positions 0 .. 134).
const std::vector<Def>& EnemyDefs() {
    // Three blocks follow one another: ordinary enemies at 0 to 103, the 26 area bosses at 104 to
    // 129 and the story's foes at 130 to 134. An entry added to an earlier block would move the
    // later ones. Glyphs repeat, with the tint telling them apart: the lizard is natural at 3,
    // sand-coloured at 10 and fire-coloured at 20.
    static const std::vector<Def> d = {
        E("🐀", "Ferocious rat"),
        E("🐍", "Fat snake"),
        E("🦗", "Big grasshopper"),
        E("🦎", "Thorn lizard"),
        E("🦇", "Giant Bat"),
        E("🐺", "Wolf"),
        E("🦉", "Dark owl"),
        E("🐻", "Armed Bear"),
        C("🐕", "Starved undead dog", kUndead),
        C("🐍", "Ferocious slim snake", kPoison),
        C("🦎", "Sand lizard", kSand),
        E("🐢", "Carapace beast"),
        E("🐟", "Ancient fish"),
        E("💧", "Water spirits"),
        E("🦈", "Huge shark"),
        E("🦁", "Chimera fighter"),
        E("🕷", "Leg spider"),
        E("👺", "Scream gnome"),
        E("🧟", "Caveman"),
        E("🦀", "Scissors crab"),
        C("🦎", "Flame lizard", kFire),
        E("🐓", "Fireproof chicken"),
        C("🐦", "Phoenix", kFire),
        E("🐗", "Beast warrior"),
        E("🧟", "Undead soldier"),
        C("💀", "Undead berserker", kFire),
        E("😈", "Undead demon"),
        C("👸", "Undead princess", kUndead),
        C("🕷", "Poison spider", kPoison),
        E("🦤", "Maneater"),
        E("🤺", "Dungeon warrior"),
        E("👾", "Dungeon monster"),
        E("🧚", "Ice fairy"),
        C("🐉", "Ice dragon", kIce),
        E("🦄", "Ice pegasus"),
        C("🐍", "Fang eel", kIce),
        E("🦅", "Birdman of tower"),
        E("🐅", "White tiger"),
        E("🪆", "Mud doll"),
        E("🦥", "Sloth devil"),
        E("🦐", "Lapis lazuli shrimp"),
        C("🦀", "Armor crab", kSteel),
        E("🐊", "Crocodile"),
        E("🐡", "Beast fish"),
        C("👼", "Fallen angel of beast", kDark),
        C("👼", "Fallen angel of tamer", kShadow),
        C("👼", "Fallen angel of star", kGold),
        C("👼", "Fallen angel of rule", kSteel),
        E("🧛", "Grave keeper"),
        E("🦊", "Fox of death"),
        E("🕴", "Black advisor"),
        C("🥷", "Executioner", kFire),
        E("🧜", "Coral princess"),
        C("🐢", "Frigid turtle", kIce),
        C("🧚", "Water fairy", kIce),
        C("🥷", "Ice thief", kIce),
        E("🎃", "Ghost pumpkin"),
        C("🐉", "Iron chain dragon", kSteel),
        E("👹", "Flame devil"),
        E("🦒", "Kirin of phantom"),
        E("🐈", "Longevity cat"),
        E("🐙", "Armed Octopus"),
        C("👸", "Cave princess", kDark),
        E("🐠", "Spine ray"),
        E("🗿", "Royal hoodoo"),
        C("🦁", "Claw chimera", kPoison),
        C("🦗", "Fire mantis", kFire),
        E("🦫", "Master carpenter"),
        E("🐂", "Bull of forest"),
        E("🤴", "Ancient king"),
        E("🐏", "Sheep chimera"),
        C("🦈", "Man eating shark", kFire),
        E("🐋", "Flying whale"),
        E("🦍", "Forest beast"),
        E("🪱", "Sand worm"),
        C("🐲", "Sand dragon", kSand),
        E("🐳", "White whale"),
        E("🦑", "Messenger of deep sea"),
        E("🦁", "Sitting lion"),
        C("🐉", "Dark blue dragon", kDark),
        E("👹", "Red Demon"),
        C("🐲", "Fire Dragon", kFire),
        E("🐕", "Watchdog"),
        C("🤺", "Iron knight", kSteel),
        E("👺", "Iron rod demon"),
        E("🪨", "Rockeater"),
        C("👸", "Ice princess", kIce),
        E("🦕", "Flabby dragon"),
        E("🤖", "Artificial builder"),
        C("🗿", "The Guardian", kGold),
        C("💀", "Animal bone devil", kSand),
        E("🐸", "Poison toad"),
        C("👼", "Fallen angel of craft", kFire),
        C("👼", "Fallen angel of disaster", kPoison),
        C("🐉", "Dragon of magic", kPoison),
        C("🧛", "Overlord of grudge", kFire),
        C("🐉", "Sea dragon", kIce),
        C("🐉", "Avalanche dragon", 0xF0F8FF),
        C("🐦", "Suzaku", 0xE03020),
        E("🦖", "Four legged dragon"),
        E("🐗", "Crown wild boar"),
        C("🐍", "Puppet snake", kSteel),
        C("🦁", "Wisdom chimera", kGold),
        C("🐲", "Tree dragon", kGreen),
        // Area bosses.
        E("🐃", "Battle axe minotaur"),
        E("🍄", "Evil Mushroom"),
        C("🤴", "Mad king", kFire),
        E("🌱", "Mandragora"),
        E("👁", "Eyeball devil"),
        C("🦔", "Mechanical mole", kSteel),
        C("🐍", "Prohibited poison snake", kPoison),
        C("🐺", "Purple beast", kPoison),
        C("🐍", "Sins snake god", kGold),
        C("🚢", "Ghost ship", kGhost),
        C("🪱", "Dessert worm", kSand),
        E("🦴", "Bone eater"),
        C("🧙", "Dark magician", kDark),
        E("😈", "Devil of temptation"),
        C("🐍", "Snake god of fire", kFire),
        C("🧟", "Rotten King", kUndead),
        C("🤴", "Cursed King", kPoison),
        C("🐉", "Golden dragon", kGold),
        E("🐲", "Snake dragon"),
        C("🐙", "God of deep sea", kDark),
        E("👿", "Villainy demon"),
        C("🧙", "Monster Summoner", kPoison),
        C("🐉", "Four dragon", kGhost),
        C("🦅", "Phoenix of Paradise", kGold),
        C("🤖", "Artificial green guardian", kGreen),
        C("🐲", "Dragon Tamer", kShadow),
        // The story's own foes.
        C("👻", "Phantom Ghedan", kGhost),
        E("🧑", "Akito"),
        C("👻", "Phantom Minami", kGhost),
        C("👤", "Shadow Minami", kShadow),
        C("👻", "Phantom Ayjin", kGold),
    };
    return d;
}

// Speaker portraits: the speaker number is the index.
const std::vector<Def>& TalkerDefs() {
    // Ten speakers, 0 to 9. Minami has two entries with the same glyph, natural at 3 and
    // ghost-tinted at 9, so the two numbers give different portraits.
    static const std::vector<Def> d = {
        E("🎧", "Kanten, who talks by calls"),
        E("👧", "Satsuki"),
        E("👦", "Akito"),
        E("👩", "Minami"),
        E("🧔", "Gidan"),
        E("👨", "Eijin"),
        E("👷", "the porter"),
        C("🐲", "the phantom beast", kGhost),
        E("🧒", "MiniGidan"),
        C("👩", "Minami (second)", kGhost),
    };
    return d;
}

// With a single entry, 0 is the one valid index; SprMgr answers another with a warning and the
// empty sprite.
const std::vector<Def>& TalkItemDefs() {
    static const std::vector<Def> d = {E("🦾", "the gear that was Minami's arm")};
    return d;
}

// Battle backgrounds by the dungeon's picture index: 0 the town, 1..26 the areas
// (26 also for every task layer). Sky, horizon and ground colours.
const std::vector<Def>& DngnBgDefs() {
    // The area names run alphabetically by their proper name, which helps to check a position:
    // Ardan is 1, Eoccaria 5, Heojoriel 8 and Yaeyadolon 25. The Grave closes the list at 26.
    static const std::vector<Def> d = {
        S(Shape::Backdrop, "Base", 0x7FB8E8, 0xE8D8B0, 0x8A7050),
        S(Shape::Backdrop, "Ardan Forest", 0x88C8F0, 0xCDE8B0, 0x3C7A34),
        S(Shape::Backdrop, "Baldruun Cave", 0x1A1410, 0x4A3A2A, 0x2E2418),
        S(Shape::Backdrop, "Casrior Desert", 0xF0A050, 0xF8E0A0, 0xD8B070),
        S(Shape::Backdrop, "Deatogoth Shore", 0x70B0E0, 0xD0F0F8, 0x3A80B0),
        S(Shape::Backdrop, "Dead Forest Eoccaria", 0x40384A, 0x8A8070, 0x3A3428),
        S(Shape::Backdrop, "Flillithae Cave", 0x201A30, 0x604A70, 0x2A2036),
        S(Shape::Backdrop, "Graggexath Cemetery", 0x282838, 0x6A6A7A, 0x303830),
        S(Shape::Backdrop, "Dungeon Heojoriel", 0x181818, 0x504840, 0x383028),
        S(Shape::Backdrop, "Ippenata Valley", 0xA0C8E8, 0xE0E8D0, 0x6A8A50),
        S(Shape::Backdrop, "Jialladalar Mining", 0x2A2218, 0x806040, 0x4A3A28),
        S(Shape::Backdrop, "Kahiadu Lake", 0x80B8D8, 0xC8E8F0, 0x2A6A8A),
        S(Shape::Backdrop, "Lealirah Library", 0x3A2418, 0x8A6A48, 0x5A3A24),
        S(Shape::Backdrop, "Miattorune Forest", 0x305838, 0x90B870, 0x244A28),
        S(Shape::Backdrop, "Nophinium Sea", 0x1A4A7A, 0x60A8D8, 0x0A2A50),
        S(Shape::Backdrop, "Omirion Furnace", 0x3A0A08, 0xE05A20, 0x2A1410),
        S(Shape::Backdrop, "Piatall Night", 0x080A20, 0x2A2A58, 0x141430),
        S(Shape::Backdrop, "Qiobrivion Labo", 0x203038, 0x70A0A8, 0x2A3A40),
        S(Shape::Backdrop, "Riakeamar Castle", 0x4A3A5A, 0xA89AA8, 0x4A4450),
        S(Shape::Backdrop, "Slerethan Path", 0x98B8D8, 0xE8E0D0, 0x7A6A58),
        S(Shape::Backdrop, "Toraroth Frozen Pond", 0xA8D8F8, 0xF0FAFF, 0x90C0E0),
        S(Shape::Backdrop, "Ubeaspea Cave", 0x1A2018, 0x4A5A40, 0x242A1E),
        S(Shape::Backdrop, "Vaeshiacia Crystal Cave", 0x2A1A48, 0x9A70E0, 0x3A2A60),
        S(Shape::Backdrop, "Weyiasos Machine Tower", 0x303840, 0x98A0A8, 0x40484E),
        S(Shape::Backdrop, "Xihearia Factory", 0x3A3028, 0xB08850, 0x4A4036),
        S(Shape::Backdrop, "Yaeyadolon Limestone Cave", 0x283038, 0xC8D0C8, 0x5A6260),
        S(Shape::Backdrop, "The Grave", 0x100810, 0x503050, 0x201820),
    };
    return d;
}

// Map-node plates: 0 the stage plate, 1 the plate of reward and story nodes. Pale, as the
// map tints them by node status.
const std::vector<Def>& MapIconDefs() {
    // Both plates share their two greys and differ in shape, so node kinds stay distinguishable
    // under the same tint.
    static const std::vector<Def> d = {S(Shape::Disc, "stage plate", 0xF0F0F0, 0xC8C8C8),
                                       S(Shape::Slot, "reward plate", 0xF0F0F0, 0xC8C8C8)};
    return d;
}

// The length of the icon list, with valid indices 0 to 121. An icon at 122 or above needs this
// raised first, since the vector is sized once and the writes below are not range-checked.
constexpr int kAssetCount = 122;

// The shared icon set (also rich text's inline icons).
const std::vector<Def>& AssetDefs() {
    // Built by a lambda that is called on the spot, because entries are placed by index rather
    // than in sequence, while the finished vector can still be const.
    static const std::vector<Def> d = [] {
        std::vector<Def> a(kAssetCount);
        // Indices no code fixes get distinct, neutral pictures.
        static const char* kSpare[] = {"🔹",    "🔸",    "🔷",    "🔶",    "▫",    "◽",    "⬜", "🟦",
                                       "🟩", "🟨", "🟧", "🟥", "🟪", "🟫", "⚪", "🟠",
                                       "🟡", "🟢", "🔵",    "🟣", "🟤", "⚫"};
        // Runs before the named icons so that an index without one still has a picture. The 22
        // glyphs repeat in turn: index 21 gets the last, 22 the first again, and 121 gets number
        // 11. Adding a glyph changes the cycle and so the picture of many spare indices.
        for (int i = 0; i < kAssetCount; ++i)
            a[static_cast<std::size_t>(i)] = E(kSpare[i % (sizeof kSpare / sizeof *kSpare)], "spare");
        // Replaces the filler at one index. Where two calls name the same index the later one
        // wins, so the order of the calls matters if ranges ever overlap. Icons that code refers
        // to by name use the icon constants; the plain numbers must stay in line with the enum
        // offsets noted beside their groups.
        auto set = [&](int i, Def def) { a[static_cast<std::size_t>(i)] = def; };
        set(icon::kTown, E("🏘", "town"));
        set(icon::kAreaHeader, E("🚩", "area"));
        set(2, E("🏠", "home"));
        set(3, E("🗺", "map"));
        set(4, E("⚙", "settings"));
        set(5, E("🏪", "shop"));
        set(6, E("🎁", "supply gift"));
        set(icon::kUnknownNode, M("❓", "unknown node"));
        set(8, E("🔒", "locked"));
        set(9, E("🔓", "unlocked"));
        set(10, E("⭐", "star"));
        set(11, E("❗", "notice"));
        set(12, E("✅", "done"));
        set(13, E("❌", "close"));
        set(14, E("▶", "play"));
        set(15, E("⏩", "speed"));
        set(icon::kShardSlot, S(Shape::Slot, "shard slot / marker", 0xFFFFFF, 0xD0D0D0));
        set(17, E("🏃", "flee"));
        set(18, E("🔊", "sound"));
        set(19, E("📺", "video ad"));
        set(20, E("🛒", "store"));
        set(icon::kInfoNotif, E("📢", "info notice"));
        set(22, E("📜", "help"));
        set(23, E("🏆", "clear"));
        set(icon::kMoney, E("🪙", "money"));
        set(icon::kMagicStone, E("💎", "magic stone"));
        set(26, E("💰", "money bag"));
        set(27, E("💠", "stone pack"));
        set(icon::kLvUpMenu, E("🆙", "level-up menu"));
        set(29, E("🎒", "bag"));
        set(icon::kStage, E("⚔", "stage"));
        set(icon::kBossStage, E("👹", "boss stage"));
        set(32, E("🧩", "shards menu"));
        set(icon::kEqpMenu, E("🛡", "equipment menu"));
        set(34, E("🏰", "task dungeon"));
        set(icon::kInvMenu, E("📦", "inventory menu"));
        set(36, E("🧭", "risk"));
        set(37, E("⚠", "warning"));
        set(38, E("🔥", "excite"));
        set(39, E("⏱", "timer"));
        set(40, E("🎯", "hit"));
        set(41, E("💥", "critical"));
        set(icon::kStoryNode, E("📖", "story node"));
        set(43, E("💬", "talk"));
        set(44, E("🎬", "cinema"));
        set(45, M("◾", "shard: no change"));
        set(46, M("✨", "shard: new"));
        set(47, M("⏫", "shard: upgraded"));
        set(icon::kEmptyArm, S(Shape::Person, "empty arm position", 0xFFFFFF));
        set(49, E("🆕", "new"));
        set(50, E("❤", "favourite"));
        set(51, E("♻", "break"));
        set(52, M("⭐", "perk"));
        set(53, M("🔒", "not owned"));
        set(icon::kNextLayer, E("🪜", "next layer"));
        set(55, E("🎖", "reward"));
        // Conditions, 56 + CondType.
        set(56, E("🩸", "Bleed"));
        set(57, E("☠", "Poison"));
        set(58, E("💫", "Stun"));
        set(59, E("🐌", "Slow"));
        set(60, E("🙈", "Blind"));
        set(61, E("📉", "AtkDown"));
        set(62, E("💔", "DefDown"));
        set(63, E("💢", "Excite"));
        set(64, E("💨", "Fast"));
        set(65, E("👁", "Hawkeye"));
        set(66, E("💪", "Might"));
        set(67, E("🧱", "Solid"));
        set(68, E("💚", "Regen"));
        set(69, E("🌀", "skill: whirl"));
        set(70, E("🙏", "skill: prayer"));
        // Elements, 71 + ElemType.
        set(71, E("👊", "None"));
        set(72, E("🔥", "Heat"));
        set(73, E("⚡", "Volt"));
        set(74, E("❄", "Cold"));
        set(75, E("🌪", "skill: gale"));
        set(76, E("⚰", "skill: doom"));
        set(77, E("🧪", "skill: potion"));
        set(78, E("🗝", "key"));
        set(79, E("🔔", "bell"));
        // Weapons, 80 + WeaponType, tinted in the rarity colour; 87 is also the family Human.
        const char* weapons[8] = {"🗡", "🪓", "🔪", "🔨", "🔱", "🪄", "📕", "🔮"};
        // Must keep the order of weapons above and of WeaponType, as all three are matched by
        // position: 0 is Sword, 7 is Orb.
        const char* wnames[8] = {"Sword", "Axe", "Knife", "Hammer", "Spear", "Staff", "Book", "Orb"};
        // Fills two ranges of eight from the same glyphs, one for weapons and one for mastery.
        // With the weapons starting at 80, t = 3 puts the hammer at 83 and again at kMasteryFirst
        // + 3. A new weapon type needs both arrays, this bound and room after both ranges.
        for (int t = 0; t < 8; ++t) {
            set(icon::kWeaponFirst + t, M(weapons[t], wnames[t]));
            set(icon::kMasteryFirst + t, M(weapons[t], wnames[t]));
        }
        // Shards: 96 + category, Phantom and Shadow.
        set(96, S(Shape::Gem, "Offense shard", 0xE6482E));
        set(97, S(Shape::Gem, "Defense shard", 0x3978A8));
        set(98, S(Shape::Gem, "Support shard", 0xF4B42A));
        set(99, S(Shape::Gem, "Recover shard", 0x70A933));
        set(icon::kShardText, S(Shape::Gem, "shard text", 0x808080));
        set(101, S(Shape::Gem, "unknown shard", 0xB0B0B0));
        set(icon::kPhantomShard, S(Shape::Gem, "Phantom shard", 0x28CCDF));
        set(103, S(Shape::Burst, "Phantom mark", 0x28CCDF, 0xFFFFFF));
        set(icon::kShadowShard, S(Shape::Gem, "Shadow shard", 0x8E478C));
        set(105, S(Shape::Burst, "Shadow mark", 0x8E478C, 0xFFFFFF));
        set(106, S(Shape::Ring, "ring", 0xFFFFFF));
        set(107, S(Shape::Disc, "disc", 0xFFFFFF, 0xE0E0E0));
        set(icon::kSlotNode, E("➕", "slot node"));
        set(icon::kPresence, M("👻", "presence"));
        set(icon::kShopkeeper, E("👴", "shopkeeper"));
        return a;
    }();
    return d;
}

// The one place that ties a list id to its table. Asset leaves the switch and shares the final
// return, so a value without a case also gets the icon set instead of running off the end. A new
// list therefore needs its own case here, or it shows icons under its own name.
const std::vector<Def>& DefsOf(SpriteListId list) {
    switch (list) {
        case SpriteListId::Arm:
            return ArmDefs();
        case SpriteListId::DmgBg:
            return DmgBgDefs();
        case SpriteListId::Enemy:
            return EnemyDefs();
        case SpriteListId::Talker:
            return TalkerDefs();
        case SpriteListId::TalkItem:
            return TalkItemDefs();
        case SpriteListId::DngnBg:
            return DngnBgDefs();
        case SpriteListId::MapIcon:
            return MapIconDefs();
        case SpriteListId::Asset:
            break;
    }
    return AssetDefs();
}

// Holds no data of its own: the count and names come from the SpriteListId enum and the entries
// from DefsOf, so a new enum value is counted and named without a change here.
class GameSprites final : public SpriteCatalog {
  public:
    int ListCount() const override { return EnumCount<SpriteListId>(); }
    const std::vector<SpriteDef>& Defs(SpriteListId list) const override { return DefsOf(list); }
    std::string ListName(SpriteListId list) const override { return EnumName(list); }
    // Rich text takes its inline pictures from this list, so a change to an icon shows up in texts
    // as well as on screens.
    SpriteListId InlineIcons() const override { return SpriteListId::Asset; }
};

}  // namespace

// One catalog for the whole run, created on the first call. Creating it builds no table; each is
// built when Defs first asks for it.
const SpriteCatalog& GameSpriteCatalog() {
    static const GameSprites catalog;
    return catalog;
}

// Passes on the catalog's address, which stays good until the program ends because the object is
// static. The result is true on each call and carries no information about the pictures.
bool InstallGameSprites() {
    UseSpriteCatalog(&GameSpriteCatalog());
    return true;
}

}  // namespace ad::gfx
