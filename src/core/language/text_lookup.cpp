/*
 * Provides translated texts for the interface. TextLookup keeps a list of language names and file
 * paths, built by RefreshLanguages from the "LngName" key of each ".lng" file. It resolves the
 * active language to a file and reads keyed texts from that file, falling back to built-in
 * defaults. RefreshLanguages must run before the name lookups, since these only search the stored
 * list. The free functions do the file reading, the default table lookup and the caption test for
 * component names.
 */
#include "language/text_lookup.h"

#include "shell/codec.h"
#include "shell/context.h"
#include "shell/file_utils.h"

namespace quillo {
namespace {

struct DefaultText {
  const char* key;
  const char* text;
};

// The program's built-in message texts.
constexpr DefaultText kDefaults[] = {
    {"svL002", "Please select more lines min:"},
    {"svL003", "Please select before a valide Book !"},
    {"svL004", "Do you want to delete ?"},
    {"svL005", "Do you want to delete all ?"},
    {"svL006", "Do you want to Save ?"},
    {"svL007", "Finish"},
    {"svL008", "Please select more Items !"},
    {"svL009", "New version detected !"},
    {"svL010", "OK, reset and continue .."},
    {"svL011", "Would you like to edit the practice ?"},
    {"svL051", "User existe !"},
    {"svL052", "User created !"},
    {"svL053", "Wrong username or password !"},
    {"svL054", "Not allowed !"},
    {"svL055", "Changed !"},
    {"svL056", "Not deleted !"},
    {"svL057", "Saved !"},
    {"svL058", "Created !"},
    {"svL059", "Profile"},
    {"svL060", "Not saved !"},
    {"svL071", "Logout stamp !"},
    {"svL072", "Restore the predetermined values\xA0!"},
    {"svL073", "Password saved !"},
    {"svL074", "Save to default"},
    {"svL075", "Restore your old saved values !"},
    {"svL077", "Pls. generate a new file !"},
    {"svL101", "There is no query saved for practice !"},
    {"svL102", "Practice is corrupt, is now deleted !"},
    {"svL103", "Close program and try again !"},
    {"svL104", "Maximum 15 profiles allowed !"},
    {"svL201", "Still"},
    {"svL202", "to make"},
    {"svL203", "Finished"},
    {"svL231", "Generated:"},
    {"svL232", "Project Name:"},
    {"svL233", "Total Questions:"},
    {"svL301", "New.."},
    {"svL302", "Revise"},
    {"svL303", "Improve"},
    {"svL304", "Last Created"},
    {"svL305", "Fault"},
    {"svL306", "Question(s)"},
    {"svL501", "Points"},
    {"svL601", "Help letters, hidden [ ]"},
    {"svL602", "Show all letters masked [*******]"},
    {"svL603", "Show one letter [***a***]"},
    {"svL604", "Show some letters [*o**b**]"},
    {"svL605", "Show all letters except one [vo*able]"},
};

}  // namespace

bool TextLookup::RefreshLanguages() {
  // The list is cleared first, so a refresh with no language folder, or with no named files,
  // leaves it empty and returns false.
  languages_.clear();
  if (languageDir_.empty()) return false;
  std::vector<std::string> files;
  ListFolder(languageDir_, "*.lng", files, true, true, false);
  for (const std::string& file : files) {
    std::string name = IniReadString(file, "INFOS", "LngName", "");
    // A file counts only with a non-empty "LngName" in its "INFOS" section. Its path is rebuilt as
    // the language folder plus the file's name.
    if (!name.empty()) languages_.push_back({name, WithSlash(languageDir_) + FileNameOf(file)});
  }
  return !languages_.empty();
}

std::vector<std::string> TextLookup::LanguageNames() const {
  std::vector<std::string> names;
  for (const LanguageEntry& e : languages_) names.push_back(e.name);
  return names;
}

std::string TextLookup::LanguageFile(std::string_view name) const {
  for (const LanguageEntry& e : languages_) {
    // The first name that matches, ignoring case under Windows-1252, wins. When none matches, the
    // result is "", and Lookup then returns the default text.
    if (EqualsNoCase1252(e.name, name)) return e.path;
  }
  return "";
}

std::string TextLookup::FindLanguage(std::string_view name) const {
  // Without a language folder, any name is accepted as given. Otherwise the stored spelling of a
  // matching name is returned, or "" when none matches.
  if (languageDir_.empty()) return std::string(name);
  for (const LanguageEntry& e : languages_) {
    if (EqualsNoCase1252(e.name, name)) return e.name;
  }
  return "";
}

std::string TextLookup::Lookup(std::string_view defaultText, std::string_view section,
                               std::string_view key) const {
  return quillo::Lookup(defaultText, section, LanguageFile(active_), key);
}

std::string TextLookup::Message(std::string_view key) const {
  // For a key missing from the built-in table, the default is "". This is returned as is only when
  // no language file is active.
  return Lookup(DefaultMessage(key), kMessageSection, key);
}

IniPairs TextLookup::WindowTexts(std::string_view section) const {
  std::string file = LanguageFile(active_);
  // No active language file gives an empty set of window texts.
  if (file.empty()) return {};
  return ReadWindowSection(file, section);
}

std::string Lookup(std::string_view defaultText, std::string_view section, std::string_view file,
                   std::string_view key) {
  if (file.empty()) return std::string(defaultText);
  std::string value = IniReadString(file, section, key, "");
  // A value holding the separator byte is split at each occurrence and the pieces are joined with
  // CR LF. For pieces a, b and c this gives "a" CR LF "b" CR LF "c".
  if (value.find('\xA6') != std::string::npos) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t cut; (cut = value.find('\xA6', start)) != std::string::npos; start = cut + 1) {
      pieces.push_back(value.substr(start, cut - start));
    }
    pieces.push_back(value.substr(start));
    std::string result;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
      if (result.empty()) {
        result = pieces[i];
      } else {
        result += "\r\n" + pieces[i];
      }
    }
    return result + "\r\n" + pieces.back();
  }
  // An empty or missing entry yields the default prefixed with "er_". This differs from the case
  // of no file at all, which returns the plain default.
  if (value.empty()) return "er_" + std::string(defaultText);
  return value;
}

IniPairs ReadWindowSection(std::string_view file, std::string_view section) {
  if (file.empty() || !FileExists(file)) return {};
  return IniFile(std::string(file)).ReadSectionValues(section);
}

bool TakesCaption(std::string_view componentName) {
  // Requires the third and fourth characters to be "Ca", so "LbCaTitle" takes a caption while
  // "LbTitle" does not. The size test also keeps substr within the name.
  return componentName.size() >= 4 && componentName.substr(2, 2) == "Ca";
}

std::string DefaultMessage(std::string_view key) {
  // The table is scanned in order and keys are compared without regard to case. An unknown key
  // gives "".
  for (const DefaultText& d : kDefaults) {
    if (EqualsNoCase1252(d.key, key)) return d.text;
  }
  return "";
}

std::string MessageText(const Context& ctx, std::string_view key) {
  return MessageText(ctx, key, DefaultMessage(key));
}

std::string MessageText(const Context& ctx, std::string_view key, std::string_view defaultText) {
  return ctx.lookup.Lookup(defaultText, kMessageSection, key);
}

}  // namespace quillo
