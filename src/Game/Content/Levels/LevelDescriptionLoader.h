#pragma once
// LevelDescriptionLoader: reads content/Levels/<Name>.json into a LevelDescription, with its
// theme's look from content/Levels/Themes.json under the theme's name and the level's own "look"
// overrides on top.
//
// Level files are outside input: a missing file, text that is not JSON, or a member of the wrong
// type gives no description and one error line that names the file (the scene then falls back to
// the empty level). Values that parse but make no sense (a grid of 3 samples, a negative count)
// are brought into range with a warning; a missing theme uses the default look with a warning.

#include <optional>
#include <string>
#include <string_view>

#include "Game/Content/Levels/LevelDescription.h"

namespace Game::Content::Levels {

class LevelDescriptionLoader {
public:
    /// Lists of a level file beyond these lengths are cut (with a warning): a level needs a few
    /// lakes and prop groups, and each one costs building time and objects.
    static constexpr size_t kMaxLakes = 256;
    static constexpr size_t kMaxPropGroups = 64;

    /// "Levels/<levelName>", the resource path of a level's file.
    static std::string ResourcePath(std::string_view levelName);
    /// Where the file of a level is looked for first (for log lines): <first content
    /// root>/Levels/<name>.json.
    static std::string FilePath(std::string_view levelName);

    /// The level's description; nothing (and an error naming the file) when it cannot be read.
    /// sceneTheme: the theme of the scene's level data, which wins over the file's.
    static std::optional<LevelDescription> Load(std::string_view levelName,
                                                std::optional<Data::LevelTheme> sceneTheme = {});
    /// The same from a file outside the content folder (a level delivered in an asset pack).
    static std::optional<LevelDescription> LoadFile(const std::string& path,
                                                    std::optional<Data::LevelTheme> sceneTheme = {});
    /// A description from JSON text; nothing with the reason in error. where names the text in
    /// messages. The theme's look comes from the themes resource; an unknown theme is logged with
    /// where and the level keeps the default look.
    static std::optional<LevelDescription> Parse(std::string_view text, std::string_view where,
                                                 std::string& error,
                                                 std::optional<Data::LevelTheme> sceneTheme = {});
    /// The look of a theme from the themes resource (defaults, with a warning, when it has none).
    static LevelThemeLook ThemeLook(Data::LevelTheme theme);

    /// Brings the numbers of a parsed description into their working ranges (warnings name where).
    static void Sanitize(LevelDescription& level, std::string_view where);
};

}  // namespace Game::Content::Levels
