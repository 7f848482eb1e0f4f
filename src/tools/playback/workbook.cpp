#include "tools/playback/workbook.h"

#include "engine/engine.h"
#include "tools/parse_number.h"
#include "tools/playback/xml_package.h"

namespace Workbook {
namespace {

using pugi::xml_document;
using pugi::xml_node;

constexpr auto kBookPart = "xl/workbook.xml", kLinksPart = "xl/_rels/workbook.xml.rels",
               kTypesPart = "[Content_Types].xml";
constexpr auto kLinkTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::size_t kMostRows = 1 << 20, kMostColumns = 1 << 14;

// Rows and cells may leave out their reference, and then follow the one before. Both count from 1.
std::size_t RowNumber(xml_node row, std::size_t previous) {
  const auto number = row.attribute("r") ? ParseNumber<std::size_t>(row.attribute("r").value()) : previous + 1;
  if (!number || *number <= previous || *number > kMostRows) throw DataError("a row is out of place");
  return *number;
}

std::size_t ColumnNumber(xml_node cell, std::size_t previous) {
  std::size_t number = cell.attribute("r") ? 0 : previous + 1;
  for (const char* letter = cell.attribute("r").value(); *letter >= 'A' && *letter <= 'Z' && number <= kMostColumns;
       ++letter) {
    number = number * 26 + (*letter - 'A' + 1);
  }
  if (number <= previous || number > kMostColumns) throw DataError("a cell is out of place");
  return number;
}

std::string ColumnName(std::size_t number) {
  return number == 0 ? "" : ColumnName((number - 1) / 26) + static_cast<char>('A' + (number - 1) % 26);
}

// A string is one text, or several runs with a text each.
std::string StringOf(xml_node string) {
  std::string text = ChildNamed(string, "t").text().get();
  for (const xml_node run : ChildrenNamed(string, "r")) text += ChildNamed(run, "t").text().get();
  return text;
}

xml_node DataOf(const xml_document& sheet) { return ChildNamed(sheet.document_element(), "sheetData"); }

class Book {
 public:
  explicit Book(const std::filesystem::path& file) : package(file) {
    const xml_document book = package.Load(kBookPart), links = package.Load(kLinksPart);
    std::map<std::string, std::string> sheetsById;
    for (const xml_node link : links.document_element()) {
      const std::string type = link.attribute("Type").value(), target = link.attribute("Target").value();
      const std::string part = target.starts_with('/') ? target.substr(1) : "xl/" + target;
      if (type.ends_with("/worksheet")) sheetsById[link.attribute("Id").value()] = part;
      if (type.ends_with("/sharedStrings")) LoadStrings(part);
    }
    for (const xml_node sheet : ChildNamed(book.document_element(), "sheets")) {
      const auto id = sheet.find_attribute([](pugi::xml_attribute a) { return LocalName(a.name()) == "id"; });
      if (sheetsById.contains(id.value())) sheetParts.push_back(sheetsById[id.value()]);
    }
  }

  Table TableOf(const xml_document& sheet) {
    Table table;
    for (const xml_node row : ChildrenNamed(DataOf(sheet), "row")) {
      Grow(table, RowNumber(row, table.size()));
      Row& cells = table.back();
      for (const xml_node cell : ChildrenNamed(row, "c")) {
        Grow(cells, ColumnNumber(cell, cells.size()));
        cells.back() = ValueOf(cell);
      }
    }
    return table;
  }

  XmlPackage package;
  std::vector<std::string> sheetParts;

 private:
  void LoadStrings(const std::string& part) {
    const xml_document strings = package.Load(part);
    // Each entry costs its text and a string's own size, however short the text.
    for (const xml_node string : ChildrenNamed(strings.document_element(), "si")) {
      Spend(sizeof(std::string) + strings_.emplace_back(StringOf(string)).size());
    }
  }

  Cell ValueOf(xml_node cell) {
    const std::string_view type = cell.attribute("t").as_string("n"), value = ChildNamed(cell, "v").text().get();
    if (type == "inlineStr") return StringOf(ChildNamed(cell, "is"));
    if (value.empty()) return "";
    if (type == "b") return value != "0";
    if (type == "s") {
      const auto index = ParseNumber<std::size_t>(value);
      if (!index || *index >= strings_.size()) throw DataError("a cell names a text that is not there");
      Spend(strings_[*index].size());
      return strings_[*index];
    }
    if (type != "n") return std::string(value);
    if (const auto number = ParseNumber<double>(value)) return *number;
    throw DataError("a number cell holds no number");
  }

  void Grow(auto& list, std::size_t size) {
    Spend((size - list.size()) * sizeof(list[0]));
    list.resize(size);
  }

  // Sparse cells and shared strings both let a few bytes stand for a great many.
  void Spend(std::size_t bytes) { package.Spend(bytes); }

  std::vector<std::string> strings_;
};

void SetAttributes(xml_node node, std::initializer_list<std::pair<const char*, std::string_view>> attributes) {
  for (const auto& [name, value] : attributes) node.append_attribute(name) = std::string(value).c_str();
}

// Enters a new worksheet in the workbook's three lists, and gives the name of its part.
std::string DeclareSheet(XmlPackage& package, const std::string& name) {
  const std::string part = "xl/worksheets/" + name + ".xml", id = name + "Sheet";
  xml_document book = package.Load(kBookPart), links = package.Load(kLinksPart), types = package.Load(kTypesPart);
  xml_node sheets = ChildNamed(book.document_element(), "sheets");
  if (!sheets) sheets = AddChild(book.document_element(), "sheets");
  const auto number = std::to_string(ChildrenNamed(sheets, "sheet").size() + 1);
  SetAttributes(AddChild(sheets, "sheet"),
                {{"xmlns:r", kLinkTypes}, {"name", name}, {"sheetId", number}, {"r:id", id}});
  SetAttributes(AddChild(links.document_element(), "Relationship"),
                {{"Id", id}, {"Type", fmt::format("{}/worksheet", kLinkTypes)}, {"Target", "/" + part}});
  SetAttributes(AddChild(types.document_element(), "Override"),
                {{"PartName", "/" + part},
                 {"ContentType", "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"}});
  package.Store(kBookPart, book);
  package.Store(kLinksPart, links);
  package.Store(kTypesPart, types);
  return part;
}

xml_document EmptySheet() {
  xml_document sheet;
  sheet.load_string(
      R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)");
  return sheet;
}

xml_node GetOrAddRow(xml_node data, std::size_t wanted) {
  xml_node next;
  for (std::size_t number = 0; const xml_node row : ChildrenNamed(data, "row")) {
    number = RowNumber(row, number);
    if (number == wanted) return row;
    if (number > wanted && !next) next = row;
  }
  xml_node row = AddChild(data, "row", next);
  row.append_attribute("r") = wanted;
  return row;
}

void WriteCell(xml_node cell, const Cell& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    cell.append_attribute("t") = "inlineStr";
    AddChild(AddChild(cell, "is"), "t").text() = text->c_str();
  } else if (const bool* flag = std::get_if<bool>(&value)) {
    cell.append_attribute("t") = "b";
    AddChild(cell, "v").text() = *flag ? 1 : 0;
  } else {
    AddChild(cell, "v").text() = fmt::format("{}", std::get<double>(value)).c_str();
  }
}

void WriteRow(xml_node row, std::size_t rowNumber, const Row& cells) {
  row.remove_attribute("spans");
  xml_node firstKept;
  for (std::size_t column = 0; const xml_node cell : ChildrenNamed(row, "c")) {
    column = ColumnNumber(cell, column);
    if (column <= cells.size()) row.remove_child(cell);
    if (column > cells.size() && !firstKept) firstKept = cell;
  }
  for (std::size_t column = 1; column <= cells.size(); ++column) {
    const xml_node cell = AddChild(row, "c", firstKept);
    SetAttributes(cell, {{"r", ColumnName(column) + std::to_string(rowNumber)}});
    WriteCell(cell, cells[column - 1]);
  }
}

bool IsFree(const Row& row) { return TextAt(row, 0).empty() || !std::holds_alternative<std::string>(row[0]); }

}  // namespace

std::string TextAt(const Row& row, std::size_t column) {
  return column < row.size() ? std::visit([](const auto& value) { return fmt::format("{}", value); }, row[column]) : "";
}

TableSet Read(const std::filesystem::path& file) {
  Book book(file);
  TableSet tables;
  for (const std::string& part : book.sheetParts) tables.push_back(book.TableOf(book.package.Load(part)));
  return tables;
}

void FillFreeRow(const std::filesystem::path& file, const Row& cells, const std::string& newSheetName) {
  Book book(file);
  const bool hasSheet = !book.sheetParts.empty();
  const std::string part = hasSheet ? book.sheetParts.front() : DeclareSheet(book.package, newSheetName);
  const xml_document sheet = hasSheet ? book.package.Load(part) : EmptySheet();
  const Table table = book.TableOf(sheet);
  const std::size_t rowNumber = std::ranges::find_if(table, IsFree) - table.begin() + 1;
  if (!DataOf(sheet) || rowNumber > kMostRows) throw DataError("the worksheet has no room for a row");

  WriteRow(GetOrAddRow(DataOf(sheet), rowNumber), rowNumber, cells);
  // The stated extent is optional, and no longer true.
  sheet.document_element().remove_child(ChildNamed(sheet.document_element(), "dimension"));
  book.package.Store(part, sheet);
  book.package.Commit();
}

}  // namespace Workbook
