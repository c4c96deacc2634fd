#pragma once
#include "platform/db/Database.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zelta::ui {
class TranslationDispatcher;
struct GridStyleSheet;
}

namespace zelta {

// The grid suite's localiser: replacement texts for the grids' own captions,
// one language per section of "traducaodevexpress.ini". Language 0 keeps the
// built-in texts; 1 is the file's first section.
class TcxLocalizer {
public:
    // Reads the sections of an ini file; throws zelta::Exception when it cannot be read.
    void LoadFromFile(const QString& fileName);
    const QStringList& Languages() const { return languages_; }
    int LanguageIndex() const { return languageIndex_; }
    // Clamped to 0..number of languages.
    void setLanguageIndex(int index);
    bool Active() const { return active_; }
    void setActive(bool active) { active_ = active; }
    // The active language's text for a grid text id; `builtIn` when inactive or not translated.
    QString Translate(const QString& id, const QString& builtIn) const;

private:
    QStringList languages_;
    QList<QHash<QString, QString>> texts_;
    int languageIndex_ = 0;
    bool active_ = false;
};

// One style of the grid style repository (colours as red, green, blue).
struct TcxStyle {
    QString name;
    QColor color;         // background
    QString fontName;
    int fontSize = 8;
    QColor textColor;
};

// A style sheet: the style of each element of a grid view ("Content",
// "ContentEven", "Header", ...).
struct TcxGridStyleSheet {
    QString name;
    QString caption;
    bool banded = false;
    QList<QPair<QString, TcxStyle>> elements;
    // The element's style; a default-made style when the sheet has none.
    TcxStyle style(const QString& element) const;
    // The colours and fonts a data grid takes from the sheet.
    ui::GridStyleSheet gridStyleSheet() const;
};

// The data module of the library: the database component every query reaches
// the session through, the translation dispatcher of the translated windows,
// the grid localiser and the grid style sheets.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    db::Database Database1;
    ui::TranslationDispatcher* siLangDispatcher_Main = nullptr;
    TcxLocalizer cxLocalizer;
    TcxGridStyleSheet Default;    // table views
    TcxGridStyleSheet Default2;   // banded table views

    // Loads the grid translation file from the host program's folder when it exists.
    void DataModuleCreate(QObject* sender);
    // Loads "traducaodevexpress.ini" from `folder` into the localiser when the file exists.
    void CarregaTraducaoGrade(const QString& folder);
    // Runs on each connection Database1 opens itself: database role, NLS settings, company.
    void Database1AfterConnect(db::Database& database);
    void SetEmpresa(double empresa);

    // The design-time parameter lines (development server and credentials come
    // from the deployment's settings; lines whose setting is absent are left out).
    static QStringList ParametrosProjeto();
};

// The library's one data module (created at start-up, freed by LibExit).
extern TDataModule_Library* DataModule_Library;

// The grid look of the library's windows: the data module's sheet (the banded
// one for banded views), or the same "Windows Standard" look without one.
ui::GridStyleSheet EstiloGrade(bool bandas = false);

// Deployment settings, read from the environment when needed and never kept:
//   ZELTA_ROLE_PASSWORD   password of the database role ZELTA_USER
//   ZELTA_DB_SERVER_NAME, ZELTA_DB_USER_NAME, ZELTA_DB_PASSWORD, ZELTA_DB_FILE
//                         Database1's own connection (development only)
QString ConfiguracaoImplantacao(const char* nome);

// Where Database1's own connection goes, by its parameter lines (the session
// rows the host left): "ODBC DSN" names the firm's server through its ODBC
// data source, with "USER NAME" and the password of the line "PASSWORD" or,
// when the host left none, of ZELTA_DB_PASSWORD; without it, the embedded
// engine the program installed.
enum class BackendBanco { Embutido, Odbc };
struct EscolhaBackendBanco {
    BackendBanco backend = BackendBanco::Embutido;
    QString fonteDados;
    QString usuario;
};
EscolhaBackendBanco EscolheBackendBanco(const QStringList& parametros);
// Opens the connection the lines choose. A data source that does not open
// throws zelta::Exception with a message for the clerk (the password never
// in it), and nothing stays open.
std::unique_ptr<db::Connection> AbreConexaoBanco(const QStringList& parametros);
// The same with exactly the user and password the lines give: a pair someone
// typed to prove who they are never borrows the session's password.
std::unique_ptr<db::Connection> AbreConexaoComPar(const QStringList& parametros);

} // namespace zelta
