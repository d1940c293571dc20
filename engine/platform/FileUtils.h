#pragma once
// Finds and reads the game's resource files. Relative names are looked up
// under one resources root; a name that would climb out of that root is
// refused, so asset names coming from data files cannot reach other files.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The root is taken from ORCHARDPOP_RESOURCES_DIR when set, else an
    // installed program's folder relative to the executable
    // (../share/orchardpop/resources from bin/) when it exists, else the
    // build's resources folder when it exists, else "resources" next to the
    // running executable.
    const std::string& getResourcesRoot() const { return root_; }
    void setResourcesRoot(const std::string& root);
    // Forgets a root set by hand and takes the default one again.
    void resetResourcesRoot();

    static bool isAbsolutePath(const std::string& path);
    // The folder part of a name, with its trailing '/', or "" for a bare name.
    static std::string directoryOf(const std::string& path);
    // For names read from data files (a font's page, a list's picture) that
    // are joined to the data file's folder: true when the name is relative
    // and its ".." parts never climb above that folder.
    static bool isContainedRelativePath(const std::string& name);
    // For resource names taken from a data file (an animation project's image
    // display, a particle definition's texture) that are looked up under the
    // root: non-empty, relative and without any ".." part ('\\' counts as a
    // separator too), so data files never get to name other files.
    static bool isContainedResourceName(const std::string& name);

    // Absolute names are returned as they are; relative names are joined to
    // the root. Returns "" (with one log line) for an empty name or one whose
    // ".." parts would leave the root. The file need not exist.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Reads a whole file, or only its first `limit` bytes. Returns false
    // (with one log line) when the name is refused or the file cannot be
    // read; an empty file reads as true.
    bool readFile(const std::string& filename, std::vector<uint8_t>& out, size_t limit = static_cast<size_t>(-1)) const;
    // Convenience forms: empty on failure.
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

private:
    FileUtils();
    static std::string defaultRoot();

    std::string root_;
};

}  // namespace engine
