#pragma once

// How the program's tables lie on disk. The alias names a folder; every
// "*.sqlite" file in it is one database file, and a table name such as
// "KrSlovnik5.DB" names the SQLite table "KrSlovnik5" in whichever of those
// files holds it. The dictionary and the configuration table live in files of
// their own, so that either can be replaced alone, and each file is reached on
// a connection of its own, so that a damaged or locked one fails only its own
// tables.
//
// Conventions every database file follows (the installation tool writes them,
// the data-set layer reads them):
// - A table's "primary index" is its declared PRIMARY KEY (the rowid when it
//   declares none); any other index is an SQLite index opened by its own name.
//   Rows are walked in index order, ties broken by rowid.
// - A column's declared type decides its field type: INTEGER, BOOLEAN (stored
//   as 0 or 1), TEXT, REAL, DATE (stored as "YYYY-MM-DD" text).
// - A table listed in the protection table opens only after its password has
//   been registered with the session; the file keeps a salted SHA-256 of the
//   password, never the password itself.

inline constexpr const char* kDatabaseFileExtension = ".sqlite";
inline constexpr const char* kDictionaryFileName = "dictionary.sqlite";
inline constexpr const char* kConfigurationFileName = "konfig.sqlite";

// Installation settings of the db folder: "key=value" lines.
inline constexpr const char* kInstallationSettingsFileName = "install.ini";
inline constexpr const char* kSessionPasswordKey = "SessionPassword";
inline constexpr const char* kSecondPasswordKey = "SecondPassword";

// Protection table: table_name TEXT PRIMARY KEY COLLATE NOCASE,
// salt TEXT NOT NULL, password_sha256 TEXT NOT NULL (lower-case hex of
// SHA-256 over salt followed by the password).
inline constexpr const char* kProtectionTableName = "tvm_protection";

// Table names as the program opens them; ".DB" is dropped when the table is
// looked up.
inline constexpr const char* kTableNameSuffix = ".DB";

// Konfig.DB: the name column is reached only through this index.
inline constexpr const char* kKonfigNameColumn = "VARIABLE_NAME";
