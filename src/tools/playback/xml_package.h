#pragma once

#include <pugixml.hpp>

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct zip;

// A zip file of XML parts. Failures throw DataError, and changes reach the file only through Commit.
class XmlPackage {
 public:
  explicit XmlPackage(const std::filesystem::path& file);
  XmlPackage(const XmlPackage&) = delete;
  ~XmlPackage();

  // Counts the part's tree against the memory that reading may take.
  pugi::xml_document Load(const std::string& part);
  // Counts memory that a reader of the parts takes; throws when all of it comes to too much.
  void Spend(std::size_t bytes);
  void Store(const std::string& part, const pugi::xml_document& document);
  // Replaces the file in one step.
  void Commit();

 private:
  zip* zip_;
  std::size_t unpacked_ = 0, spent_ = 0;
  std::deque<std::string> stored_;  // read by the zip library at the commit
};

// Writers differ in their namespace prefixes, so elements are told by what follows the prefix.
std::string_view LocalName(std::string_view name);
std::vector<pugi::xml_node> ChildrenNamed(pugi::xml_node parent, std::string_view localName);
// Empty when there is none.
pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view localName);
// The new element takes its parent's prefix. It goes before `next`, or else last.
pugi::xml_node AddChild(pugi::xml_node parent, std::string_view localName, pugi::xml_node next = {});
