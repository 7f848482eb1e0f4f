#include "tools/playback/xml_package.h"

#include <zip.h>

#include <sstream>

#include "engine/assets/json.h"

namespace {

// A small file can unpack to anything.
constexpr std::size_t kMostUnpacked = 64 << 20;
// Everything that reading a workbook builds: the parsed parts, and what the reader makes of them.
constexpr std::size_t kMostMemory = 256 << 20;
// What the parser takes for each element or text, and for each attribute, beside a copy of the text.
constexpr std::size_t kNodeBytes = 64, kAttributeBytes = 40;

// An empty element is four bytes of text and a whole node in memory, so the tree is weighed before it is built. Every
// '<' opens a node or closes one that holds a text, and every '=' may be an attribute.
std::size_t TreeBytes(std::string_view text) {
  return text.size() + kNodeBytes * std::ranges::count(text, '<') + kAttributeBytes * std::ranges::count(text, '=');
}

}  // namespace

XmlPackage::XmlPackage(const std::filesystem::path& file) : zip_(zip_open(file.c_str(), 0, nullptr)) {
  if (!zip_) throw DataError(file.filename().string() + " cannot be opened as a workbook");
}

XmlPackage::~XmlPackage() {
  if (zip_) zip_discard(zip_);
}

pugi::xml_document XmlPackage::Load(const std::string& part) {
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(zip_fopen(zip_, part.c_str(), 0), zip_fclose);
  if (!in) throw DataError("the workbook lacks " + part);
  std::string text;
  std::array<char, 16384> buffer;
  while (const zip_int64_t count = zip_fread(in.get(), buffer.data(), buffer.size())) {
    if (count < 0) throw DataError(part + " is damaged");
    if ((unpacked_ += count) > kMostUnpacked) throw DataError("the workbook is too large");
    text.append(buffer.data(), count);
  }
  Spend(TreeBytes(text));
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single)) {
    throw DataError(part + " is malformed");
  }
  return document;
}

void XmlPackage::Spend(std::size_t bytes) {
  if ((spent_ += bytes) > kMostMemory) throw DataError("the workbook is too large");
}

void XmlPackage::Store(const std::string& part, const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  const std::string& text = stored_.emplace_back(std::move(out).str());
  zip_source_t* source = zip_source_buffer(zip_, text.data(), text.size(), 0);
  if (source && zip_file_add(zip_, part.c_str(), source, ZIP_FL_OVERWRITE) >= 0) return;
  zip_source_free(source);
  throw DataError(zip_strerror(zip_));
}

void XmlPackage::Commit() {
  if (zip_close(zip_) != 0) throw DataError(zip_strerror(zip_));
  zip_ = nullptr;
}

std::string_view LocalName(std::string_view name) { return name.substr(name.find(':') + 1); }

std::vector<pugi::xml_node> ChildrenNamed(pugi::xml_node parent, std::string_view localName) {
  std::vector<pugi::xml_node> children;
  for (const pugi::xml_node child : parent) {
    if (LocalName(child.name()) == localName) children.push_back(child);
  }
  return children;
}

pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view localName) {
  return parent.find_child([&](pugi::xml_node child) { return LocalName(child.name()) == localName; });
}

pugi::xml_node AddChild(pugi::xml_node parent, std::string_view localName, pugi::xml_node next) {
  const std::string_view parentName = parent.name();
  const std::string name = std::string(parentName.substr(0, parentName.find(':') + 1)).append(localName);
  return next ? parent.insert_child_before(name.c_str(), next) : parent.append_child(name.c_str());
}
