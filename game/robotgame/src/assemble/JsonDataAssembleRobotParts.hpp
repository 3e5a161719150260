// The part file of the assembly board: one JSON object with the name of the
// part set and "mclist", the list of every part of the robot with its sprite,
// its assembly layer and its place on the board.
//
// Reading rules: members are matched by name; a member that is absent (or of
// the wrong kind, which is logged) leaves its field at zero, empty text or an
// empty list; members the game does not know are ignored. Positions and
// offsets are in the board's layout units with y pointing down.
#pragma once

#include <string>
#include <vector>

// One part of the robot. `libname` is its identity and names its sprites:
// "robot/" + libname (solid) and "robot/" + libname + "_" (outline).
// `layername` is the assembly layer, counted from 1. The fields marked
// "kept" are carried for the part editor and not used by the board.
class ItemData {
 public:
  std::string type;                 // kept
  std::string libname;
  std::string name;                 // kept
  int layername = 0;
  std::vector<std::string> mclist;  // kept
  float width = 0;                  // kept: the image takes its sprite's size
  float height = 0;                 // kept
  float offx = 0;                   // image offset inside the part, rightward
  float offy = 0;                   // image offset inside the part, downward
  float x = 0;                      // place on the board, rightward
  float y = 0;                      // place on the board, downward
  float scalex = 0;                 // kept: parts always show at scale 1
  float scaley = 0;                 // kept
  float rotation = 0;               // kept: parts are never rotated

  ItemData() = default;
  ItemData(std::string _type, std::string _libname, std::string _name, int _layername,
           std::vector<std::string> _mclist, float _width, float _height, float _offx, float _offy, float _x,
           float _y, float _scalex, float _scaley, float _rotation);

  bool operator==(const ItemData&) const = default;
};

class JsonDataAssembleRobotParts {
 public:
  std::string name;  // the name of the part set; not used by the game
  std::vector<ItemData> mclist;

  // Reads a part file. Text that is not JSON, or JSON that is not an object,
  // gives an empty record, a log line naming `source`, and false. Entries of
  // "mclist" that are not objects are skipped with a log line.
  static bool FromJson(const std::string& text, JsonDataAssembleRobotParts& out,
                       const std::string& source = "part file");
};
