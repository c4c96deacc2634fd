#include "frame/U_DataModule_Library.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Convert.h"
#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/Query.h"
#include "platform/db/ServerSession.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdlib>

namespace zelta {

TDataModule_Library* DataModule_Library = nullptr;

QString ConfiguracaoImplantacao(const char* nome) {
    const char* valor = std::getenv(nome);
    return valor ? QString::fromLocal8Bit(valor) : QString();
}

namespace {

QString linhaParametro(const QStringList& linhas, const QString& nome) {
    for (const QString& linha : linhas) {
        const qsizetype igual = linha.indexOf(u'=');
        if (igual > 0 && linha.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return QString();
}

} // namespace

EscolhaBackendBanco EscolheBackendBanco(const QStringList& parametros) {
    EscolhaBackendBanco escolha;
    escolha.fonteDados = linhaParametro(parametros, QStringLiteral("ODBC DSN"));
    escolha.usuario = linhaParametro(parametros, QStringLiteral("USER NAME"));
    if (!escolha.fonteDados.isEmpty()) escolha.backend = BackendBanco::Odbc;
    return escolha;
}

namespace {

std::unique_ptr<db::Connection> abreConexao(const QStringList& parametros, bool senhaEmprestada) {
    const EscolhaBackendBanco escolha = EscolheBackendBanco(parametros);
    if (escolha.backend == BackendBanco::Embutido) return db::openConnection(parametros);
    db::OdbcOptions opcoes;
    opcoes.dataSource = escolha.fonteDados;
    opcoes.userName = escolha.usuario;
    opcoes.password = linhaParametro(parametros, QStringLiteral("PASSWORD"));
    // The host's session on the same source lends its rewriter, and its
    // password to a connection of the same user that brought none.
    db::completeFromServerSession(opcoes, senhaEmprestada);
    if (opcoes.password.isEmpty() && senhaEmprestada) opcoes.password = ConfiguracaoImplantacao("ZELTA_DB_PASSWORD");
    opcoes.statementTimeoutMs = core::strToIntDef(linhaParametro(parametros, QStringLiteral("STATEMENT TIMEOUT")), 0);
    opcoes.loginTimeoutSeconds =
        core::strToIntDef(linhaParametro(parametros, QStringLiteral("LOGIN TIMEOUT")), opcoes.loginTimeoutSeconds);
    try {
        auto conexao = std::make_unique<db::OdbcConnection>(opcoes);
        opcoes.password.fill(u' ');
        return conexao;
    } catch (const db::DatabaseError& e) {
        opcoes.password.fill(u' ');
        throw Exception(
            QStringLiteral("Não foi possível conectar ao banco de dados pela fonte de dados ODBC \"%1\".\n%2")
                .arg(escolha.fonteDados, e.message()));
    }
}

} // namespace

std::unique_ptr<db::Connection> AbreConexaoBanco(const QStringList& parametros) {
    return abreConexao(parametros, true);
}

std::unique_ptr<db::Connection> AbreConexaoComPar(const QStringList& parametros) {
    return abreConexao(parametros, false);
}

// --- Localiser -----------------------------------------------------------------

void TcxLocalizer::LoadFromFile(const QString& fileName) {
    const core::IniFile ini(fileName);
    languages_.clear();
    texts_.clear();
    for (const QString& section : ini.readSections()) {
        QHash<QString, QString> texts;
        for (const QString& id : ini.readSection(section)) texts.insert(id, ini.readString(section, id));
        languages_ << section;
        texts_ << texts;
    }
    setLanguageIndex(languageIndex_);
}

void TcxLocalizer::setLanguageIndex(int index) {
    languageIndex_ = qBound(0, index, int(languages_.size()));
}

QString TcxLocalizer::Translate(const QString& id, const QString& builtIn) const {
    if (!active_ || languageIndex_ == 0) return builtIn;
    return texts_.at(languageIndex_ - 1).value(id, builtIn);
}

// --- Grid style sheets ---------------------------------------------------------------

TcxStyle TcxGridStyleSheet::style(const QString& element) const {
    for (const auto& [name, s] : elements)
        if (name == element) return s;
    return TcxStyle();
}

ui::GridStyleSheet TcxGridStyleSheet::gridStyleSheet() const {
    ui::GridStyleSheet sheet;
    const TcxStyle content = style(QStringLiteral("Content"));
    sheet.font = QFont(content.fontName, content.fontSize);
    sheet.content = content.color;
    sheet.contentText = content.textColor;
    sheet.contentEven = style(QStringLiteral("ContentEven")).color;
    const TcxStyle selection = style(QStringLiteral("Selection"));
    sheet.selection = selection.color;
    sheet.selectionText = selection.textColor;
    const TcxStyle footer = style(QStringLiteral("Footer"));
    sheet.footer = footer.color;
    sheet.footerText = footer.textColor;
    const TcxStyle header = style(QStringLiteral("Header"));
    sheet.header = header.color;
    sheet.headerText = header.textColor;
    const TcxStyle group = style(QStringLiteral("Group"));
    sheet.group = group.color;
    sheet.groupText = group.textColor;
    if (banded) {
        const TcxStyle band = style(QStringLiteral("BandHeader"));
        sheet.bandHeader = band.color;
        sheet.bandHeaderText = band.textColor;
        sheet.bandFont = QFont(band.fontName, band.fontSize);
    }
    return sheet;
}

ui::GridStyleSheet EstiloGrade(bool bandas) {
    if (!DataModule_Library) return ui::GridStyleSheet::windowsStandard();
    return (bandas ? DataModule_Library->Default2 : DataModule_Library->Default).gridStyleSheet();
}

namespace {

struct ElementoEstilo {
    const char* elemento;
    QColor fundo;
    const char* fonte;
    int tamanho;
    QColor texto;
};

const QColor kCinzaPainel(212, 208, 200);
const QColor kAzulSelecao(10, 36, 106);

// "Windows Standard": the look of every grid of the library.
TcxGridStyleSheet folhaWindowsStandard(const char* nome, bool bandas) {
    const ElementoEstilo elementos[] = {
        {"Content", Qt::white, "Verdana", 8, Qt::black},
        {"ContentEven", QColor(241, 240, 237), "Verdana", 8, Qt::black},
        {"ContentOdd", Qt::white, "Verdana", 8, Qt::black},
        {"Footer", kCinzaPainel, "Verdana", 8, Qt::black},
        {"Group", QColor(128, 128, 128), "Verdana", 8, kCinzaPainel},
        {"GroupByBox", QColor(58, 110, 165), "Verdana", 8, Qt::white},
        {"Header", QColor(222, 222, 188), "Verdana", 8, Qt::black},  // window text
        {"Inactive", kAzulSelecao, "Verdana", 8, Qt::white},
        {"Indicator", kCinzaPainel, "Verdana", 8, Qt::black},
        {"Preview", Qt::white, "Verdana", 8, kAzulSelecao},
        {"Selection", kAzulSelecao, "Verdana", 8, Qt::white},
        {"BandHeader", kCinzaPainel, "Tahoma", 10, Qt::black},
    };
    TcxGridStyleSheet folha;
    folha.name = QString::fromLatin1(nome);
    folha.caption = QStringLiteral("Windows Standard");
    folha.banded = bandas;
    for (const ElementoEstilo& e : elementos) {
        const QString elemento = QString::fromLatin1(e.elemento);
        if (!bandas && elemento == QLatin1String("BandHeader")) continue;
        folha.elements.append({elemento, TcxStyle{folha.name + elemento, e.fundo, QString::fromLatin1(e.fonte),
                                                  e.tamanho, e.texto}});
    }
    return folha;
}

} // namespace

// --- Data module ----------------------------------------------------------------

QStringList TDataModule_Library::ParametrosProjeto() {
    QStringList linhas;
    const auto ajuste = [&](const char* nome, const char* variavel) {
        const QString valor = ConfiguracaoImplantacao(variavel);
        if (!valor.isEmpty()) linhas << QString::fromLatin1(nome) + u'=' + valor;
    };
    ajuste("SERVER NAME", "ZELTA_DB_SERVER_NAME");
    ajuste("DATABASE FILE", "ZELTA_DB_FILE");
    for (const char* fixo : {"NET PROTOCOL=TNS", "OPEN MODE=READ/WRITE", "SCHEMA CACHE SIZE=8", "LANGDRIVER=BLLT1PT0",
                             "SQLQRYMODE=SERVER", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "SCHEMA CACHE TIME=-1",
                             "MAX ROWS=-1", "BATCH COUNT=200", "ENABLE SCHEMA CACHE=FALSE", "ENABLE BCD=FALSE",
                             "ENABLE INTEGERS=FALSE", "LIST SYNONYMS=NONE", "ROWSET SIZE=20", "BLOBS TO CACHE=6144",
                             "BLOB SIZE=8192"})
        linhas << QString::fromLatin1(fixo);
    ajuste("USER NAME", "ZELTA_DB_USER_NAME");
    ajuste("PASSWORD", "ZELTA_DB_PASSWORD");
    linhas << QStringLiteral("DEFAULT COMPANY=1");
    return linhas;
}

TDataModule_Library::TDataModule_Library(QObject* owner)
    : QObject(owner), Database1(DataBaseName()) {
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.setParams(ParametrosProjeto());
    Database1.afterConnect = [this](db::Database& database) { Database1AfterConnect(database); };
    Database1.opener = AbreConexaoBanco;
    siLangDispatcher_Main = new ui::TranslationDispatcher(QStringLiteral("siLangDispatcher_Main"), this);
    Default = folhaWindowsStandard("Default", false);
    Default2 = folhaWindowsStandard("Default2", true);
    DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::DataModuleCreate(QObject*) {
    CarregaTraducaoGrade(QCoreApplication::applicationDirPath());
}

void TDataModule_Library::CarregaTraducaoGrade(const QString& folder) {
    const QString arquivo = QDir(folder).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFileInfo::exists(arquivo)) return;
    cxLocalizer.LoadFromFile(arquivo);
    cxLocalizer.setLanguageIndex(1);
    cxLocalizer.setActive(true);
}

void TDataModule_Library::Database1AfterConnect(db::Database& database) {
    db::Connection& conexao = database.connection();

    const QString senha = ConfiguracaoImplantacao("ZELTA_ROLE_PASSWORD");
    if (senha.isEmpty())
        throw Exception(QStringLiteral("A senha do papel ZELTA_USER não está configurada (ZELTA_ROLE_PASSWORD)."));
    db::setSessionRole(conexao, QStringLiteral("ZELTA_USER"), senha);

    conexao.execute(QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"));

    const double empresa = core::strToFloatDef(database.param(QStringLiteral("DEFAULT COMPANY")), 1);
    db::Params params{db::Param{QStringLiteral("empresa"), empresa, db::FieldType::Float}};
    conexao.execute(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;"), params);
}

void TDataModule_Library::SetEmpresa(double empresa) {
    db::Query q(DataBaseName());
    q.sql().add(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q.execSql();
}

} // namespace zelta
