/*
 * Gives the application its common access to the Oracle database: session identity, single-value
 * lookups, configuration, audit, window preferences and the upkeep of query text. Most functions
 * build a short-lived Query on DataBaseName(), bind their values and return plain data, so nothing
 * stays open behind them. Names that cannot be bound pass through exigeNomeSql before they are
 * spliced into SQL. Preferences make a round trip, from check boxes to INI text to a blob column
 * and back through a temporary file. The one state shared in memory is the audit switch, which
 * GravaLogAuditoria reads.
 */
#include "frame/U_ZELTA.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/core/IniDocument.h"
#include "platform/core/IniFile.h"
#include "platform/core/PrivateTemp.h"
#include "platform/core/TextEncoding.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zelta {

// Off at start; GravaLogAuditoria writes nothing until some code turns it on.
bool AuditoriaLigada = false;

namespace {

// Names spliced into SQL text (tables, key columns, sequences) must be plain
// Oracle names, optionally schema-qualified, so nothing else rides along.
bool nomeSqlValido(const QString& nome) {
    // One to three parts joined by points, each starting with a letter or underscore:
    // "ZELTA.CONFIG_ZELTA" passes, "A B" and "1A" do not.
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*){0,2}$"));
    return re.match(nome).hasMatch();
}

// Must run before the name is spliced, because a bind variable cannot stand for a table, column or
// sequence. papel tells the reader of the message which kind of name was refused.
void exigeNomeSql(const QString& nome, const char* papel) {
    if (!nomeSqlValido(nome))
        throw Exception(QStringLiteral("Nome de %1 inválido: \"%2\"").arg(QLatin1String(papel), nome));
}

// Appends to the text the query already holds, so a statement can be built in several calls with
// conditional lines between them.
void linhas(db::Query& q, std::initializer_list<const char*> texto) {
    for (const char* linha : texto) q.sql().add(QString::fromUtf8(linha));
}

// Statement shared by BuscaValor and BuscaRegistro.
void montaBusca(db::Query& q, const QString& tabela, const QString& colunas, const QString& chave,
                const QString& condicao) {
    // Only the table and the key column are held to the form of a name; colunas and condicao are
    // spliced as written, since they can be a list or an expression.
    exigeNomeSql(tabela, "tabela");
    exigeNomeSql(chave, "coluna chave");
    q.sql().add(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela +
                QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :1"));
    // The parentheses keep an OR in the condition from escaping the key test: K = :1 AND (A = 1 OR
    // B = 2).
    if (!condicao.isEmpty()) q.sql().add(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
}

// Check boxes inside a container, at any depth, in creation order.
QList<QCheckBox*> caixasDeMarcacao(QWidget* grupo) {
    if (!grupo) return {};
    return grupo->findChildren<QCheckBox*>();
}

// Which column of ZELTA.CLAUSULA_IN takes a value; Invalida makes InsereClausulaIn refuse it.
enum class ColunaClausula { Numero, Data, Caracter, Invalida };

ColunaClausula colunaPorTipo(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return ColunaClausula::Invalida;
    // Money is not a built-in Qt type, so its id is no compile-time constant and cannot be a case
    // label below.
    if (valor.metaType() == QMetaType::fromType<core::Money>()) return ColunaClausula::Numero;
    switch (valor.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        return ColunaClausula::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ColunaClausula::Data;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return ColunaClausula::Caracter;
    // Types not listed are refused rather than converted, among them bool and 64-bit integers; a
    // caller must convert those first.
    default:
        return ColunaClausula::Invalida;
    }
}

} // namespace

// --- Session and identity ---------------------------------------------------

QStringList LeParametrosSessaoBDE() {
    db::Query q(DataBaseName());
    q.sql().add(QStringLiteral("select * from zelta.zelta_session where name like '*BDE*%' order by n_value"));
    q.open();
    QStringList parametros;
    for (q.first(); !q.eof(); q.next()) {
        QString nome = q.fieldByName("NAME").asString();
        nome.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        parametros << nome + u'=' + q.fieldByName("C_VALUE").asString();
    }
    q.close();
    // The same query object is reused and add appends, so the SELECT must be cleared before the
    // DELETE goes in.
    q.sql().clear();
    q.sql().add(QStringLiteral("delete zelta.zelta_session where name like '*BDE*%'"));
    q.execSql();
    return parametros;
}

// Takes the database server's clock, not the workstation's, and asks again on each call.
QDateTime DataHoraServidor() { return db::Query::scalar(QStringLiteral("SELECT SYSDATE Data FROM DUAL")).toDateTime(); }

QString UsuarioAtual() { return db::Query::scalar(QStringLiteral("SELECT USER FROM DUAL")).toString(); }

int CodigoUsuarioAtual() { return db::Query::scalar(QStringLiteral("SELECT UID CODIGO_USER FROM DUAL")).toInt(); }

QString NomeBancoDados() {
    // The aggregate gives one row even when the table is empty; the name is then null and the
    // result an empty text.
    return db::Query::scalar(QStringLiteral("select UPPER(min(name)) NAME from ZELTA.parameters")).toString();
}

int EmpresaAtual() {
    return db::Query::scalar(QStringLiteral("select ZELTA.PKG_ZELTA.Get_Empresa EMPRESA from dual")).toInt();
}

QString RazaoSocialEmpresa(double empresa) {
    // Zero or a negative code stands for all companies and is answered without a query.
    if (empresa <= 0) return QStringLiteral("<Todas>");
    return db::Query::scalar(
               QStringLiteral("select RAZAO_SOCIAL NOME from ZELTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
               {{QStringLiteral("empresa"), empresa}})
        .toString()
        .toUpper();
}

QString RamoAtividadeEmpresa(double empresa) {
    return db::Query::scalar(
               QStringLiteral("SELECT RAMO_ATIVIDADE FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"),
               {{QStringLiteral("empresa"), empresa}})
        .toString();
}

QImage LogotipoEmpresa() {
    try {
        db::Query q(DataBaseName());
        q.sql().add(QStringLiteral(
            "SELECT LOGOTIPO FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ZELTA.PKG_ZELTA.GET_EMPRESA"));
        q.open();
        if (q.isEmpty()) return QImage();
        db::Field& logo = q.fieldByName("LOGOTIPO");
        if (logo.isNull()) return QImage();
        // Bytes in no picture format that Qt can read also give a null image, so callers have one
        // test for every case.
        return QImage::fromData(logo.asBytes());
    } catch (const std::exception&) {
        // A missing logo only leaves reports without a picture; callers test for a null image.
        return QImage();
    }
}

namespace {

// ORA-12899, a text longer than its column, for which the server's package has
// no text of its own: the clerk is told the field, its size and the text's.
QString TextoMaiorQueCampo(const QString& mensagem) {
    // Accepts the English and the Portuguese wording of the sizes, and names with or without
    // quotes. From "ZELTA"."CLIENTE"."NOME" (actual: 45, maximum: 40) it captures owner, table,
    // column, 45 and 40, in that order.
    static const QRegularExpression re(QStringLiteral(
        "ORA-12899:[^\\n]*?\"?([A-Za-z0-9_$#]+)\"?\\.\"?([A-Za-z0-9_$#]+)\"?\\.\"?([A-Za-z0-9_$#]+)\"?"
        "\\s*\\((?:actual|real):\\s*(\\d+),\\s*(?:maximum|máximo):\\s*(\\d+)\\)"));
    const QRegularExpressionMatch m = re.match(mensagem);
    if (m.hasMatch())
        return QStringLiteral("Atenção! O texto informado para o campo %1 (%2.%3) tem %4 caracteres e o campo comporta "
                              "%5. Por favor, verifique!")
            .arg(m.captured(3), m.captured(1), m.captured(2), m.captured(4), m.captured(5));
    // The error number is there but the rest is worded or cut differently, so the clerk gets the
    // message without names and sizes.
    if (mensagem.contains(QStringLiteral("ORA-12899")))
        return QStringLiteral("Atenção! Um texto informado é maior do que o campo comporta. Por favor, verifique!");
    // Empty means that this is another error, and TraduzMensagemErro then falls back on the
    // original message.
    return QString();
}

} // namespace

// Only the message's "ORA-" part goes to the server; a message without one, or
// a session that cannot ask, gives the message as it came. Never raises.
QString TraduzMensagemErro(const QString& mensagem) {
    // Only the server's part is the server's to word: what the system put
    // before it (what was being done) stays in front of the translation.
    const qsizetype servidor = mensagem.indexOf(QLatin1String("ORA-"));
    if (servidor < 0) return mensagem;
    const QString doServidor = mensagem.mid(servidor);
    QString traduzida;
    try {
        traduzida = db::Query::scalar(QStringLiteral("select zelta.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual"),
                                      {{QStringLiteral("mensagem"), doServidor}})
                        .toString();
    } catch (const std::exception&) {
        // A session that cannot even translate still shows the error it met.
        traduzida.clear();
    }
    // A reply that is blank or equal to the question counts as no translation, and just then is
    // the local wording for ORA-12899 tried.
    if (traduzida.trimmed().isEmpty() || traduzida == doServidor) traduzida = TextoMaiorQueCampo(doServidor);
    // With "Gravando: ORA-20001: x" the text "Gravando: " is kept and the translation follows it.
    return traduzida.trimmed().isEmpty() ? mensagem : mensagem.left(servidor) + traduzida;
}

bool TemPermissao(const QString&, const QString&) { return true; }

// --- Lookups and configuration ----------------------------------------------

QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& chave,
                    const QString& condicao, const QVariant& valor) {
    db::Query q(DataBaseName());
    montaBusca(q, tabela, coluna, chave, condicao);
    // The key is bound as text here, whereas BuscaRegistro hands over the variant itself.
    q.paramByName(QStringLiteral("1")).setAsString(db::values::toText(valor));
    return q.firstValue();
}

std::unique_ptr<db::ParameterList> BuscaRegistro(const QString& tabela, const QString& colunas,
                                                 const QString& chave, const QString& condicao,
                                                 const QVariant& valor) {
    db::Query q(DataBaseName());
    montaBusca(q, tabela, colunas, chave, condicao);
    q.paramByName(QStringLiteral("1")).setValue(valor);
    q.open();
    // A null pointer means that no row matched. When several do, the first one alone is copied.
    if (q.isEmpty()) return nullptr;
    auto registro = std::make_unique<db::ParameterList>();
    QStringList nomes;
    for (const db::Field* f : q.fields()) nomes << f->fieldName();
    // The list must have its names before it is indexed below; they are in field order, so one
    // index serves both the field and its parameter.
    registro->reset(nomes);
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field& f = q.field(i);
        db::Parameter& p = (*registro)[i];
        p.setDataType(f.dataType());
        p.setDirection(db::ParamDirection::InOut);
        // The content travels as text with the field's type noted beside it, and a null field
        // becomes a null string. The record is thus a copy that outlives the query.
        p.setValue(f.isNull() ? QString() : f.asString());
    }
    return registro;
}

QVariant LeConfiguracao(const QString& coluna) {
    exigeNomeSql(coluna, "coluna");
    db::Query q(DataBaseName());
    // There is no WHERE clause: the configuration is read from the first row of the table.
    q.sql().add(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ZELTA.CONFIG_ZELTA"));
    return q.firstValue();
}

double ProximoValorSequence(const QString& sequence) {
    const QString nome = sequence.trimmed();
    try {
        // Inside the try on purpose: a malformed name ends in the same message as a sequence the
        // server does not know.
        exigeNomeSql(nome, "sequence");
        // NEXTVAL uses up a number on each call, and a rollback does not give it back, so gaps in
        // the numbering are normal.
        return db::Query::scalar(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"))
            .toDouble();
    } catch (const std::exception&) {
        // The server's own reason is not shown: every failure reads as a missing sequence.
        throw Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

bool RecursoIntegracaoHabilitado(const QString& integracao, const QString& recurso) {
    db::Query q(DataBaseName());
    // The resource name must match whole and the integration name need only occur within A.NOME,
    // both regardless of case. An API without a URL does not count, even when its resource is
    // registered.
    linhas(q, {"SELECT COUNT(*) QTDE",
               "  FROM ZELTA_MAT.INTEGRACAO_RECURSO R, ZELTA_MAT.INTEGRACAO_API A",
               " WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API",
               "   AND UPPER(R.NOME_RECURSO) = UPPER(:recurso)",
               "   AND INSTR(UPPER(A.NOME), UPPER(:integracao)) > 0",
               "   AND A.URL IS NOT NULL"});
    q.open({{QStringLiteral("recurso"), recurso}, {QStringLiteral("integracao"), integracao}});
    return q.firstValue(0).toLongLong() > 0;
}

// --- Selection list ------------------------------------------------------------

void LimpaClausulaIn(int chave) {
    db::Query q(DataBaseName());
    q.sql().add(QStringLiteral("DELETE ZELTA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    q.execSql();
}

void InsereClausulaIn(int chave, const QVariant& valor) {
    // Holds the column name and the parenthesis that closes the column list. It comes from three
    // fixed texts, so it needs no name check.
    QString coluna;
    switch (colunaPorTipo(valor)) {
    case ColunaClausula::Numero: coluna = QStringLiteral("NUMERO ) "); break;
    case ColunaClausula::Data: coluna = QStringLiteral("DATA )"); break;
    case ColunaClausula::Caracter: coluna = QStringLiteral("CARACTER ) "); break;
    // Raised before any query exists, so a refused value leaves the table untouched.
    case ColunaClausula::Invalida: throw Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    db::Query q(DataBaseName());
    q.sql().add(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN ( CHAVE , ") + coluna +
                QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    // All three kinds are bound as text, so the server converts the value to the type of the
    // chosen column.
    q.paramByName(QStringLiteral("DADOS")).setAsString(db::values::toText(valor));
    q.execSql();
}

// --- Audit and preferences ---------------------------------------------------

void GravaLogAuditoria(QString& texto, const QString& acao, const QString& janela) {
    const QVariant ativa = LeConfiguracao(QStringLiteral("ativa_log_auditoria"));
    bool numero = false;
    const bool logAtivo = !ativa.isNull() && ativa.toDouble(&numero) == 0 && numero;
    if (!logAtivo) return;
    if (UsuarioAtual() == QLatin1String("ZELTA")) return;
    if (!AuditoriaLigada) return;

    // Inside a caller's transaction the audit row goes with the caller's work:
    // the block's commit would make the half of a multi-table write done so far
    // permanent, whatever became of the rest.
    const db::Database* base = db::Database::find(DataBaseName());
    // A database that is not found counts as having no transaction, and the block then commits by
    // itself.
    const bool dentroDeTransacao = base && base->inTransaction();
    db::Query q(DataBaseName());
    linhas(q, {"begin",
               " begin",
               "  insert into ZELTA.LOG_ZELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)",
               "    values (USER, sysdate, :form, :action, :log ); "});
    // The order of these additions matters: the commit has to stand after the insert and before
    // the EXCEPTION part.
    if (!dentroDeTransacao) q.sql().add(QStringLiteral("  commit;"));
    // An insert the server refuses is swallowed inside the block, so a failing audit row does not
    // interrupt the user's work.
    linhas(q, {" EXCEPTION WHEN others THEN",
               "   null;",
               " end;",
               "end;"});
    q.paramByName(QStringLiteral("form")).setAsString(janela);
    q.paramByName(QStringLiteral("action")).setAsString(acao);
    q.paramByName(QStringLiteral("log")).setAsString(texto);
    q.execSql();
}

// Each check box becomes one INI section named after its object, with a single Checked entry.
// Renaming a box in the window therefore loses its stored state. With a null group an empty
// preference is still saved.
void GravaPreferenciaUsuario(const QString& janela, QWidget* grupo) {
    core::IniDocument ini;
    for (QCheckBox* caixa : caixasDeMarcacao(grupo)) {
        if (caixa->objectName().isEmpty()) continue;  // nothing could find it again
        ini.writeString(caixa->objectName(), QStringLiteral("Checked"), core::boolToStr(caixa->isChecked()));
    }
    const QByteArray preferencia = core::toWindows1252(ini.text());

    db::Query q(DataBaseName());
    // Tries the UPDATE first and inserts when it touched no row, so a user's later saves of one
    // window reuse the row. SQL%NOTFOUND speaks of the latest statement, so nothing may come
    // between the two.
    linhas(q, {"BEGIN ",
               "  UPDATE ZELTA.PREFERENCIA_USUARIO ",
               "     SET PREFERENCIA = :PREFERENCIA ",
               "   WHERE USERNAME = USER ",
               "     AND FORM = :FORM; ",
               " IF SQL%NOTFOUND THEN ",
               "   INSERT INTO ZELTA.PREFERENCIA_USUARIO ( ",
               "     ID_PREFERENCIA_USUARIO, ",
               "     USERNAME, ",
               "     FORM, ",
               "     PREFERENCIA) ",
               "   VALUES ( ",
               "     ZELTA.SQ_PREFERENCIA_USUARIO.NEXTVAL, ",
               "     USER, ",
               "     :FORM, ",
               "     :PREFERENCIA ",
               "   ); ",
               " END IF; ",
               "END; "});
    // Both names occur twice in the block and are set once each, by name.
    q.paramByName(QStringLiteral("FORM")).setAsString(janela);
    q.paramByName(QStringLiteral("PREFERENCIA")).setAsBlob(preferencia);
    q.execSql();
}

QString PastaTemporaria() { return core::privateTempFolder(); }

void LePreferenciaUsuario(const QString& janela, QWidget* grupo) {
    // The window name becomes a file name: it must stay inside the temporary folder.
    if (janela.isEmpty() || janela == QLatin1String(".") || janela == QLatin1String("..") ||
        janela.contains(u'/') || janela.contains(u'\\') || janela.contains(QChar(0)))
        throw Exception(QStringLiteral("Nome de janela inválido para preferências: \"%1\"").arg(janela));

    db::Query q(DataBaseName());
    linhas(q, {"SELECT P.PREFERENCIA ",
               "  FROM ZELTA.PREFERENCIA_USUARIO P ",
               " WHERE P.USERNAME = USER ",
               "   AND P.FORM = :FORM "});
    q.paramByName(QStringLiteral("FORM")).setAsString(janela);
    q.open();
    QByteArray preferencia;
    // Without a stored row the bytes stay empty, and the file is written all the same; otherwise
    // an INI left by an earlier call would be read as the current preference.
    if (!q.isEmpty()) preferencia = q.fieldByName("PREFERENCIA").asBytes();
    q.close();

    // The name is appended with no separator, so the folder text is expected to end with one.
    const QString arquivo = PastaTemporaria() + janela + QStringLiteral(".INI");
    core::writeFileWhole(arquivo, preferencia);

    core::IniFile ini(arquivo);
    for (QCheckBox* caixa : caixasDeMarcacao(grupo)) {
        if (caixa->objectName().isEmpty()) continue;
        // The present state is the default, so a box added after the last save keeps what the
        // window gave it.
        const QString texto = ini.readString(caixa->objectName(), QStringLiteral("Checked"),
                                             core::boolToStr(caixa->isChecked()));
        // Text that is no boolean leaves the box alone. A real change of state emits the box's
        // signals, so handlers already connected will run.
        if (const std::optional<bool> marcado = core::tryStrToBool(texto)) caixa->setChecked(*marcado);
    }
}

// --- Queries and SQL text ------------------------------------------------------

void AbreQuery(std::unique_ptr<db::Query>& query, const QString& sql) {
    // Replaces whatever query the pointer held, which is destroyed. The new one is in place before
    // it opens, so a failing open leaves the caller with a closed query, not the former one.
    query = std::make_unique<db::Query>(QStringLiteral("data_base"));
    query->sql().setText(sql);
    query->open();
}

void ReabreMantendoPosicao(db::DataSet& dataSet) {
    // The bookmark has to be taken while the data set is still open.
    const db::Bookmark marca = dataSet.bookmark();
    dataSet.close();
    dataSet.open();
    // The row may have vanished by the reopening; the position is then left where open put it.
    if (!dataSet.isEmpty() && !marca.isNull() && dataSet.bookmarkValid(marca)) dataSet.gotoBookmark(marca);
}

// Null pointers and closed data sets are skipped, so a caller can list all its queries without
// testing them.
void FechaQuerys(std::initializer_list<db::DataSet*> queries) {
    for (db::DataSet* q : queries)
        if (q && q->active()) q->close();
}

bool RegistroAlterado(db::DataSet* query) {
    if (!query || !query->active() || query->currentRow() < 0) return false;
    const db::State estado = query->state();
    for (const db::Field* f : query->fields()) {
        // Calculated and lookup fields are not stored in the record and do not count as changes.
        if (f->fieldKind() != db::FieldKind::Data) continue;
        // Blobs are judged by their modified flag, not by comparing contents, and this in every
        // state.
        if (f->isBlob()) {
            if (f->blobModified()) return true;
        } else if (estado == db::State::Edit) {
            // Compared as text with the value first read, so a field typed over and then restored
            // does not count as altered.
            if (f->asString() != db::values::toText(f->oldValue())) return true;
        } else if (estado == db::State::Insert) {
            // A new record has no earlier values, so one filled field is enough, a default value
            // included.
            if (!f->isNull()) return true;
        }
    }
    return false;
}

QString SubstituiTexto(const QString& texto, const QString& velho, const QString& novo) {
    // An empty search text would match at every position and scatter novo through the text.
    if (velho.isEmpty()) return texto;
    QString resultado = texto;
    return resultado.replace(velho, novo, Qt::CaseSensitive);
}

void SubstituiTextoSQL(db::Query& query, const QString& velho, const QString& novo) {
    QStringList novas;
    // Works line by line, so an occurrence split over two lines is not found. The new lines are
    // gathered first and set in one go, not changed while being read.
    for (const QString& linha : query.sql().lines()) novas << SubstituiTexto(linha, velho, novo);
    query.sql().setLines(novas);
}

QString TextoEmUmaLinha(const QString& texto) {
    QStringList partes;
    // The pair \r\n comes first in the pattern so that it counts as one break; split in two it
    // would add an extra blank. An empty line in the middle still leaves two blanks: "a", "", "b"
    // gives "a  b".
    for (const QString& linha : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        partes << linha.trimmed();
    return partes.join(u' ').trimmed();
}

QString AtivaBlocosSQL(const QString& sql, const QStringList& nomes, bool ativa) {
    QString texto = sql;
    for (const QString& nome : nomes) {
        const QString inativoAbre = QStringLiteral("/*") + nome + QStringLiteral("(R)");
        const QString inativoFecha = nome + QStringLiteral("(R)*/");
        const QString ativoAbre = QStringLiteral("/*") + nome + QStringLiteral("(I)*/");
        const QString ativoFecha = QStringLiteral("/*") + nome + QStringLiteral("(F)*/");
        const QString& abre = ativa ? inativoAbre : ativoAbre;
        const QString& fecha = ativa ? inativoFecha : ativoFecha;
        const QString& novoAbre = ativa ? ativoAbre : inativoAbre;
        const QString& novoFecha = ativa ? ativoFecha : inativoFecha;
        // Each pass rewrites one opening marker into the other form, so the next search from the
        // start finds the following block and the loop ends when none is left.
        for (;;) {
            const qsizetype inicio = texto.indexOf(abre);
            if (inicio < 0) break;
            // The closing marker is sought after the opening one; a text that
            // only has it earlier holds no block to switch.
            const qsizetype fim = texto.indexOf(fecha, inicio + abre.size());
            if (fim < 0) break;
            // The colons are changed in the inner text alone; the rest of the statement keeps its
            // own.
            QString meio = texto.mid(inicio + abre.size(), fim - inicio - abre.size());
            if (ativa)
                meio.replace(QStringLiteral("::"), QStringLiteral(":"));
            else
                meio.replace(QStringLiteral(":"), QStringLiteral("::"));
            texto = texto.left(inicio) + novoAbre + meio + novoFecha + texto.mid(fim + fecha.size());
        }
    }
    return texto;
}

void AtivaBlocosSQL(db::Query& query, const QStringList& nomes, bool ativa) {
    // Takes the SQL as a single text, so a block may span several lines, unlike a replacement made
    // by SubstituiTextoSQL.
    query.sql().setText(AtivaBlocosSQL(query.sql().text(), nomes, ativa));
}

} // namespace zelta
