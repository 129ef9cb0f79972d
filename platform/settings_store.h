#pragma once
// Settings store that stands in for the registry's profile functions.
// Values live in sections ("Main", "Settings", "Options") by name. Reals
// are kept as text, as the programs always did.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvia {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(const std::string& section, const std::string& name, int def) const = 0;
    virtual void SetInt(const std::string& section, const std::string& name, int value) = 0;
    virtual std::string GetString(const std::string& section, const std::string& name,
                                  const std::string& def) const = 0;
    virtual void SetString(const std::string& section, const std::string& name,
                           const std::string& value) = 0;
    virtual bool GetBinary(const std::string& section, const std::string& name,
                           std::vector<std::uint8_t>& value) const = 0;
    virtual void SetBinary(const std::string& section, const std::string& name,
                           const std::vector<std::uint8_t>& value) = 0;
    virtual bool Has(const std::string& section, const std::string& name) const = 0;
    virtual void Remove(const std::string& section, const std::string& name) = 0;
    // Writes pending changes to permanent storage; true on success.
    virtual bool Flush() = 0;

    // A real number stored as text, written with a locale-free format such
    // as "%1.3lf"; read back with a decimal point or comma.
    double GetReal(const std::string& section, const std::string& name, double def) const;
    void SetReal(const std::string& section, const std::string& name, double value,
                 const char* format = "%1.3lf");
};

// Kept in memory only; for tests and for tools.
class MemorySettingsStore : public SettingsStore {
public:
    int GetInt(const std::string& section, const std::string& name, int def) const override;
    void SetInt(const std::string& section, const std::string& name, int value) override;
    std::string GetString(const std::string& section, const std::string& name,
                          const std::string& def) const override;
    void SetString(const std::string& section, const std::string& name,
                   const std::string& value) override;
    bool GetBinary(const std::string& section, const std::string& name,
                   std::vector<std::uint8_t>& value) const override;
    void SetBinary(const std::string& section, const std::string& name,
                   const std::vector<std::uint8_t>& value) override;
    bool Has(const std::string& section, const std::string& name) const override;
    void Remove(const std::string& section, const std::string& name) override;
    bool Flush() override { return true; }

    // The value names of a section, in name order (empty when there is none).
    std::vector<std::string> Names(const std::string& section) const;
    // Removes a section with all its values.
    virtual void RemoveSection(const std::string& section);

protected:
    // section -> name -> stored text (ints as decimal text, binary as hex
    // prefixed "hex:")
    std::map<std::string, std::map<std::string, std::string>> values_;
};

// The maker's key under which the programs of the suite keep their settings.
inline constexpr const char* kMakerKey = "Korvel";

// INI file under the user's configuration folder. Loaded when constructed;
// written (atomically, through a temporary file) by Flush and on
// destruction when modified.
class IniSettingsStore : public MemorySettingsStore {
public:
    explicit IniSettingsStore(std::string path);
    ~IniSettingsStore() override;
    bool Flush() override;
    const std::string& Path() const { return path_; }

    // <config>/<maker>/<application title>.ini
    static std::string PathFor(const std::string& maker, const std::string& appTitle);

    void SetInt(const std::string& section, const std::string& name, int value) override;
    void SetString(const std::string& section, const std::string& name,
                   const std::string& value) override;
    void SetBinary(const std::string& section, const std::string& name,
                   const std::vector<std::uint8_t>& value) override;
    void Remove(const std::string& section, const std::string& name) override;
    void RemoveSection(const std::string& section) override;

private:
    void Load();
    std::string path_;
    bool dirty_ = false;
    bool unreadable_ = false;  // the file exists but could not be read
};

}  // namespace orvia
