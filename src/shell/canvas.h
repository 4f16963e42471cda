#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nuukan {

// The game's retained drawing: a list of items stacked in creation order,
// each tagged with one group so that a whole group can be deleted at once.
enum class Group { texts, table };

// The canvas is a fixed 1100 × 700 pixels, origin top left, y downwards.
inline constexpr int canvasWidth = 1100;
inline constexpr int canvasHeight = 700;
inline constexpr const char* canvasBackground = "#FFE1F2";

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

// Corners (x0, y0) to (x1, y1) in canvas pixels.
struct Box {
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;
  bool operator==(const Box&) const = default;
};

// Colours are kept as the game writes them: "white", "#FFE1F2" or "#888".
struct Text {
  Point centre;
  std::string string;  // may hold several lines, laid out as one block
  std::string colour;
  std::string family;
  int size = 0;  // points, at 96 dots per inch
  bool operator==(const Text&) const = default;
};

struct Paint {
  std::string fill;
  std::string outline = "black";
  int width = 1;
  bool operator==(const Paint&) const = default;
};

struct Rectangle {
  Box box;
  Paint paint;
  bool operator==(const Rectangle&) const = default;
};

struct Oval {
  Box box;  // the oval's bounding box
  Paint paint;
  bool operator==(const Oval&) const = default;
};

enum class PictureName { tensin, timer_nu };

struct Picture {
  Point centre;
  PictureName name;
  bool operator==(const Picture&) const = default;
};

using Shape = std::variant<Text, Rectangle, Oval, Picture>;

struct Item {
  Group group;
  Shape shape;
  bool operator==(const Item&) const = default;
};

// Every frame deletes the whole scene and creates it again. The canvas keeps
// the texts of deleted items and hands them out again, in the order they were
// deleted, to the texts created next: a frame that rebuilds the same scene
// then finds every string's storage already the right size, and allocates
// nothing.
class Canvas {
 public:
  void create(Group group, Shape shape);
  void createText(Group group, Point centre, std::string_view string, std::string_view colour,
                  std::string_view family, int size);
  void deleteGroup(Group group);
  const std::vector<Item>& items() const { return items_; }

 private:
  Text takeSpareText();

  std::vector<Item> items_;
  std::vector<Text> spareTexts_;
  std::size_t nextSpare_ = 0;
};

}  // namespace nuukan
