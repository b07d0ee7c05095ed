#include "mission/missions.h"

// Rows 0..57 are the list, 58..63 the menu demos, 64 the opening.
const MissionEntry MISSIONS[MISSION_COUNT] = {
    {"./data/map0/", "tr", '0', '0', "TRAINING YARD", "TRAINING YARD training"},  // 0
    {"./data/map5/", "ext", '0', '0', "UNDERGROUND_EXT", "UNDERGROUND extermination"},  // 1
    {"./data/map1/", "ext", '0', '0', "BUILDING_EXT", "BUILDING extermination"},  // 2
    {"./data/map2/", "ext", '0', '0', "SNOW BASE_EXT", "SNOW BASE extermination"},  // 3
    {"./data/map4/", "ext", '0', '0', "MBASE_EXT", "MILITARY BASE extermination"},  // 4
    {"./data/map7/", "ext", '0', '0', "WAREHOUSE_EXT", "WAREHOUSE AREA extermination"},  // 5
    {"./data/map9/", "ext", '0', '0', "DUEL_EXT", "DUEL extermination"},  // 6
    {"./data/map6/", "ext", '0', '0', "STATION_EXT", "SUBWAY STATION extermination"},  // 7
    {"./data/map13/", "ext", '0', '0', "MAZE_EXT", "MAZE extermination"},  // 8
    {"./data/map14/", "ext", '0', '0', "RUINS_EXT", "RUINS extermination"},  // 9
    {"./data/map8/", "ext", '0', '0', "URBAN_EXT", "URBAN extermination"},  // 10
    {"./data/map5/", "ext2", '0', '0', "UNDERGROUND_EXT2", "UNDERGROUND extermination2"},  // 11
    {"./data/map12/", "ext", '0', '0', "TUNNEL_EXT", "TUNNEL extermination"},  // 12
    {"./data/map8/", "def", '0', '0', "URBAN_DEF", "URBAN defend target"},  // 13
    {"./data/map3/", "ext", '0', '0', "DTOWN_EXT", "DESERT TOWN extermination"},  // 14
    {"./data/map8/", "def2", '0', '0', "URBAN_DEF2", "URBAN defend target2"},  // 15
    {"./data/map7/", "kt", '0', '0', "WAREHOUSE_KT", "WAREHOUSE AREA kill the target"},  // 16
    {"./data/map14/", "re", '0', '0', "RUINS_RE", "RUINS release"},  // 17
    {"./data/map16/", "cap", '0', '0', "RELIC_CAP", "RELIC capture"},  // 18
    {"./data/map4/", "de", '0', '0', "MBASE_DE", "MILITARY BASE destroy"},  // 19
    {"./data/map14/", "cap", '0', '0', "RUINS_CAP", "RUINS capture"},  // 20
    {"./data/map3/", "kt", '0', '0', "DTOWN_KT", "DESERT TOWN kill the target"},  // 21
    {"./data/map2/", "re", '0', '0', "SNOW BASE_RE", "SNOW BASE release"},  // 22
    {"./data/map5/", "def", '0', '0', "UNDERGROUND_DEF", "UNDERGROUND defend target"},  // 23
    {"./data/map12/", "ext2", '0', '0', "TUNNEL_EXT2", "TUNNEL extermination2"},  // 24
    {"./data/map16/", "def", '0', '0', "RELIC_DEF", "RELIC defend target"},  // 25
    {"./data/map8/", "kt", '0', '0', "URBAN_KT", "URBAN kill the target"},  // 26
    {"./data/map10/", "kt", '0', '0', "ALLEY_KT", "ALLEY kill the target"},  // 27
    {"./data/map6/", "kt", '0', '0', "STATION_KT", "SUBWAY STATION kill the target"},  // 28
    {"./data/map7/", "def", '0', '0', "WAREHOUSE_DEF", "WAREHOUSE AREA defend target"},  // 29
    {"./data/map8/", "kt2", '0', '0', "URBAN_KT2", "URBAN kill the target2"},  // 30
    {"./data/map15/", "def", '0', '0', "OFFICE_DEF", "OFFICE defend target"},  // 31
    {"./data/map8/", "cap", '0', '0', "URBAN_CAP", "URBAN capture"},  // 32
    {"./data/map10/", "ext", '0', '1', "ALLEY_EXT", "ALLEY extermination"},  // 33
    {"./data/map12/", "esc", '0', '1', "TUNNEL_ESC", "TUNNEL escape"},  // 34
    {"./data/map13/", "cap", '0', '1', "MAZE_CAP", "MAZE capture"},  // 35
    {"./data/map7/", "def2", '0', '0', "WAREHOUSE_DEF2", "WAREHOUSE AREA defend target2"},  // 36
    {"./data/map14/", "de", '0', '0', "RUINS_DE", "RUINS destroy"},  // 37
    {"./data/map8/", "kt3", '0', '0', "URBAN_KT3", "URBAN kill the target3"},  // 38
    {"./data/map9/", "ext2", '0', '0', "DUEL_EXT2", "DUEL extermination2"},  // 39
    {"./data/map16/", "ext", '0', '0', "RELIC_EXT", "RELIC extermination"},  // 40
    {"./data/map2/", "def", '0', '0', "SNOW BASE_DEF", "SNOW BASE defend target"},  // 41
    {"./data/map1/", "kt", '0', '0', "BUILDING_KT", "BUILDING kill the target"},  // 42
    {"./data/map13/", "esc", '0', '1', "MAZE_ESC", "MAZE escape"},  // 43
    {"./data/map10/", "ext2", '0', '0', "ALLEY_EXT2", "ALLEY extermination2"},  // 44
    {"./data/map4/", "esc", '0', '0', "MBASE_ESC", "MILITARY BASE escape"},  // 45
    {"./data/map3/", "def", '0', '0', "DTOWN_DEF", "DESERT TOWN defend target"},  // 46
    {"./data/map15/", "kt", '0', '0', "OFFICE_KT", "OFFICE kill the target"},  // 47
    {"./data/map1/", "def", '0', '0', "BUILDING_DEF", "BUILDING defend target"},  // 48
    {"./data/map15/", "kt2", '0', '0', "OFFICE_KT2", "OFFICE kill the target2"},  // 49
    {"./data/map4/", "cap", '0', '0', "MBASE_CAP", "MILITARY BASE capture"},  // 50
    {"./data/map12/", "kt", '0', '0', "TUNNEL_KT", "TUNNEL kill the target"},  // 51
    {"./data/map15/", "re", '0', '0', "OFFICE_RE", "OFFICE release"},  // 52
    {"./data/map8/", "kt4", '0', '0', "URBAN_KT4", "URBAN kill the target4"},  // 53
    {"./data/map5/", "ext3", '0', '0', "UNDERGROUND_EXT3", "UNDERGROUND extermination3"},  // 54
    {"./data/map11/", "ext", '1', '0', "SCHOOL_EXT", "SCHOOL extermination"},  // 55
    {"./data/map11/", "ext2", '1', '0', "SCHOOL_EXT2", "SCHOOL extermination2"},  // 56
    {"./data/map11/", "de", '1', '0', "SCHOOL_DE", "SCHOOL destroy"},  // 57
    {"./data/map2/", "demo", '0', '0', "DEMO1", "SNOW BASE demo"},  // 58
    {"./data/map8/", "demo", '0', '0', "DEMO2", "URBAN demo"},  // 59
    {"./data/map7/", "demo", '0', '0', "DEMO3", "WAREHOUSE AREA demo"},  // 60
    {"./data/map4/", "demo", '0', '0', "DEMO4", "MILITARY BASE demo"},  // 61
    {"./data/map5/", "demo", '0', '0', "DEMO5", "UNDERGROUND demo"},  // 62
    {"./data/map16/", "demo", '0', '0', "DEMO6", "RELIC demo"},  // 63
    {"./data/map10/", "op", '0', '0', "OPENING", "ALLEY opening"},  // 64
};
