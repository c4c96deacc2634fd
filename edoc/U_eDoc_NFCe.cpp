/*
 * Talks to the document manager service about NFC-e and NF-e: it configures the connection, asks
 * for status and mode, switches the mode and records the emission type of the points of sale.
 * Requests go through the window's conexaoManager, so setarParametrosEDocNFCe has to configure it
 * before the other calls can rely on it. Replies are plain text, which ValidarStatusNFCe cuts into
 * fields. The database work runs on the PDV database or the main one, depending on the connection
 * type passed in.
 */
#include "edoc/U_eDoc_NFCe.h"

#include "edoc/U_eDoc_Controles.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/net/UrlEncoding.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QComboBox>

namespace zelta {

namespace {

// A column the query does not have and a null column both give an empty string, so the same code
// can read result sets with different columns.
QString coluna(const db::DataSet& q, const QString& nome) {
    const db::Field* f = q.findField(nome);
    return f && !f->isNull() ? f->asString() : QString();
}

// Cuts the text up to the end of `marcador` plus `salto` characters and
// answers what comes before `fim`, "|" and ";" blanked and trimmed.
QString campoStatus(QString& texto, const QString& marcador, int salto, const QString& fim) {
    // `texto` is the caller's own string and stays cut after the return, so successive calls must
    // ask for the markers in the order they appear in the reply. When the marker is missing
    // nothing is cut, and when `fim` is missing the value runs to the end of the text.
    const qsizetype p = texto.indexOf(marcador);
    if (p >= 0) texto = texto.mid(p + marcador.size() + salto);
    const qsizetype f = texto.indexOf(fim);
    QString valor = f >= 0 ? texto.left(f) : texto;
    return valor.replace(u'|', u' ').replace(u';', u' ').trimmed();
}

void falhaModo(const QString& mensagem) {
    ui::Dialogs::messageDlg(QStringLiteral("Problemas ao alterar Modo!\r\n") + mensagem, ui::mtError, ui::mbOK);
}

} // namespace

// Takes the previous status by value and returns it updated, so whatever the reply does not settle
// keeps the value it came with.
TStatusNFCe ValidarStatusNFCe(const QString& resposta, TStatusNFCe status) {
    QString texto = resposta;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texto = texto.trimmed();
    // In "AMBIENTE=2;MODOATUAL=FSDA;NORMAL=..." this call leaves "2;MODOATUAL=FSDA;NORMAL=..." in
    // `texto` and answers "2"; the next one cuts up to "FSDA;NORMAL=..." and answers "FSDA".
    status.Ambiente = campoStatus(texto, QStringLiteral("AMBIENTE="), 0, QStringLiteral("MODOATUAL"));
    const QString modo = campoStatus(texto, QStringLiteral("MODOATUAL="), 0, QStringLiteral("NORMAL="));
    // "FSDA" and "FS" are the same mode here. The comparison is exact, including case, and a name
    // outside the table leaves status.Modo unchanged.
    static const std::pair<const char*, int> modos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1}, {"DPEC", 2}, {"SCAN", 3}};
    for (const auto& [nome, codigo] : modos)
        if (modo == QLatin1String(nome)) status.Modo = codigo;
    // The jump of 4 drops the characters right after the marker: "SCAN=123 Livre;NORMAL=" gives
    // "Livre". The search for "NORMAL=" is case-sensitive, so it does not stop at the mode name
    // "Normal".
    status.SitScan = campoStatus(texto, QStringLiteral("SCAN="), 4, QStringLiteral("NORMAL="));
    status.SitSefaz = campoStatus(texto, QStringLiteral("NORMAL="), 4, QStringLiteral("[Estatística]"));
    return status;
}

// Blank pieces are dropped and the others trimmed: "Sem internet; ;Falha " gives two motives, "Sem
// internet" and "Falha". Order and duplicates are kept.
QStringList motivosContingenciaNFCe(const QString& lista) {
    QStringList motivos;
    for (const QString& pedaco : lista.split(u';')) {
        const QString motivo = pedaco.trimmed();
        if (!motivo.isEmpty()) motivos << motivo;
    }
    return motivos;
}

// Translates the emission type code into the value the service takes in its `modo` parameter.
// Codes other than these three give an empty string.
QString modoManagerNFCe(const QString& codigo) {
    if (codigo == u"1") return QStringLiteral("1");
    if (codigo == u"5") return QStringLiteral("FSDA");
    if (codigo == u"9") return QStringLiteral("10");
    return QString();
}

TEDocNFCe::TEDocNFCe(TF_eDoc& janela, QString bancoPDV) : janela_(janela), bancoPDV_(std::move(bancoPDV)) {}

// Only tcDBE leads to the PDV database; every other connection type uses the main one.
QString TEDocNFCe::bancoDaConexao(TTipoConexao tipo) const { return tipo == tcDBE ? bancoPDV_ : DataBaseName(); }

// The query is created on first use and then kept, so callers share one result set and must not
// assume it was freshly read.
db::Query& TEDocNFCe::Q_Parametros_NFCe_DBE() {
    if (!parametros_) {
        parametros_ = std::make_unique<db::Query>(bancoPDV_, QStringLiteral("Q_Parametros_NFCe_DBE"));
        // A terminal number of 0 brings all terminals of the company, and readers then see the one
        // with the lowest SEQUENCIAL_PDV first. The (+) joins leave the company and sales columns
        // null when those rows are missing, but a company without a PDV row gives no row at all. A
        // contingency type that is null or 0 reads as 9.
        parametros_->sql().setLines({
            QStringLiteral("SELECT P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA,"),
            QStringLiteral("       P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR,"),
            QStringLiteral("       P.VERSAO_XML_NFCE, P.VERSAO_XML, ZELTA_PDV.SO_NUMERO(E.CGC) CNPJ,"),
            QStringLiteral("       V.IMPRESSORAS_EDOC, V.NFCE_IMPRESSORA, V.FORMA_IMPRESSAO, V.SERIE_NOTA,"),
            QStringLiteral("       PV.SERIE SERIE_NFE, V.CONTINGENCIA_FORMA,"),
            QStringLiteral("       DECODE(NVL(V.TIPO_EMISSAO_CONTINGENCIA, 0), 0, 9, V.TIPO_EMISSAO_CONTINGENCIA)"
                           " TIPO_EMISSAO_CONTINGENCIA,"),
            QStringLiteral("       NVL(V.CONTINGENCIA_MOTIVO, 'Contingência OFFLINE configurada automaticamente pelo"
                           " sistema') CONTINGENCIA_MOTIVO"),
            QStringLiteral("  FROM ZELTA_PDV.PARAMETROS P, ZELTA_PDV.EMPRESA E, ZELTA_PDV.PDV V,"),
            QStringLiteral("       ZELTA_PDV.PARAMETROS_VENDA PV"),
            QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral("   AND E.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA"),
            QStringLiteral("   AND PV.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA"),
            QStringLiteral("   AND V.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
            QStringLiteral("   AND (V.SEQUENCIAL_PDV = :SEQUENCIAL_PDV OR :SEQUENCIAL_PDV = 0)"),
            QStringLiteral(" ORDER BY V.SEQUENCIAL_PDV"),
        });
    }
    // Company and terminal are bound only at this point, so an open query keeps serving the row it
    // was opened with. New values take effect only after it has been closed.
    if (!parametros_->active())
        parametros_->open({{QStringLiteral("CODIGO_EMPRESA"), empresa_}, {QStringLiteral("SEQUENCIAL_PDV"), pdv_}});
    return *parametros_;
}

// Stores the company and terminal before anything else, because opening the parameter query reads
// them from these members.
void TEDocNFCe::setarParametrosEDocNFCe(int empresa, TTipoConexao tipo, TOrigemEnvio_Log origem, double pdv) {
    tipoConexao_ = tipo;
    empresa_ = empresa;
    pdv_ = pdv;
    std::unique_ptr<db::Query> bde;
    db::DataSet* q = nullptr;
    if (tipo == tcDBE) {
        // Closing forces the accessor on the next line to reopen with the company and terminal
        // just stored.
        if (parametros_) parametros_->close();
        q = &Q_Parametros_NFCe_DBE();
    } else {
        // `bde` owns this result set and `q` merely points at it, so `bde` is declared outside the
        // branch to keep it alive until configurarDe has read it.
        bde = TConexaoManagerEdoc::parametrosManager(empresa);
        q = bde.get();
    }
    // A blank setting raises its message and keeps the connection as it was.
    if (!janela_.conexaoManager.configurarDe(*q, coluna(*q, QStringLiteral("CNPJ")))) return;
    origem_ = origem;
}

// Motives are appended to what the combo already holds. Qt selects the first item when an empty
// combo is filled, so the index is put back to -1 and the user has to pick a motive.
void TEDocNFCe::CarregarMotivosContingenciaNFCe(QComboBox& combo) {
    const QString lista = coluna(Q_Parametros_NFCe_DBE(), QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"));
    combo.addItems(motivosContingenciaNFCe(lista));
    combo.setCurrentIndex(-1);
}

// `status` is both input and output: its current values are the starting point for the parser, and
// fields the reply does not settle survive.
void TEDocNFCe::ConsultarStatusNFCe(ui::LogPane* pane, TStatusNFCe& status) {
    RegistrarLogNFCe(QStringLiteral("Consultando Status do Serviço..."), pane, 0);
    const QString resposta =
        janela_.conexaoManager.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfce"), QStringLiteral("status")));
    status = ValidarStatusNFCe(resposta, status);
    RegistrarLogNFCe(QStringLiteral("   ") + resposta, pane, 0);
}

void TEDocNFCe::ConsultarStatusNFe(ui::LogPane* pane, TStatusNFCe& status) {
    RegistrarLogNFCe(QStringLiteral("Consultando Status do Serviço..."), nullptr, 0);
    const QString resposta =
        janela_.conexaoManager.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("status")));
    // Both checks come before the assignment, so with an expired certificate or an exception reply
    // the caller's `status` is left as it was and the reply is not logged.
    if (janela_.verificaCertificadoVencido(resposta)) return;
    janela_.conexaoManager.validaException(resposta);
    status = ValidarStatusNFeParametros(resposta, status);
    RegistrarLogNFCe(QStringLiteral("   ") + resposta, pane, 0);
}

// Hands back the raw reply for the caller to interpret. With an expired certificate the exception
// check is skipped and the text is still returned.
QString TEDocNFCe::ConsultarStatusNFeParametros() {
    const QString resposta =
        janela_.conexaoManager.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("status")));
    if (!janela_.verificaCertificadoVencido(resposta)) janela_.conexaoManager.validaException(resposta);
    return resposta;
}

// Asks for the mode only to see whether the service answers normally: the word "exception" in any
// letter case counts as inactive. A fault raised by the request itself is not caught here and
// reaches the caller.
bool TEDocNFCe::verificarManagerAtivoNFCe() {
    const QString resposta =
        janela_.conexaoManager.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfce"), QStringLiteral("modo")));
    return !resposta.toUpper().contains(QStringLiteral("EXCEPTION"));
}

// The `modo` path serves both for reading and for switching; the query string decides which. This
// call and its NF-e twin send GetConfig and return the reply unparsed.
QString TEDocNFCe::ConsultaFormaEmissaoNFCE() {
    return janela_.conexaoManager.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfce"), QStringLiteral("modo")) +
                                      QStringLiteral("?GetConfig=1"));
}

QString TEDocNFCe::ConsultaFormaEmissaoNFE() {
    return janela_.conexaoManager.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("modo")) +
                                      QStringLiteral("?GetConfig=1"));
}

// The switch is checked: an exception reply is the manager refusing it, and
// is shown as such instead of passing for a changed mode.
bool TEDocNFCe::SetarModoManagerNFCe(const QString& codigo) {
    try {
        // The code is translated first and then percent-encoded, so "5" is sent as modo=FSDA.
        const QString resposta = janela_.conexaoManager.get(
            TConexaoManagerEdoc::caminho(QStringLiteral("nfce"), QStringLiteral("modo")) + QStringLiteral("?modo=") +
            QString::fromLatin1(net::percentEncode(modoManagerNFCe(codigo))));
        janela_.conexaoManager.validaException(resposta);
        return true;
    } catch (const Exception& e) {
        falhaModo(e.message());
        return false;
    }
}

// An empty name returns false without any message, while a refused switch shows one. True
// therefore means that the service accepted the change and the user has been told.
bool TEDocNFCe::AlterarModoNFeParametros(const QString& nome) {
    if (nome.isEmpty()) return false;
    try {
        // Only "FS-DA" is rewritten; any other name goes to the service exactly as received.
        const QString valor = nome == u"FS-DA" ? QStringLiteral("FSDA") : nome;
        const QString resposta = janela_.conexaoManager.get(
            TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("modo")) + QStringLiteral("?Modo=") +
            QString::fromLatin1(net::percentEncode(valor)));
        janela_.conexaoManager.validaException(resposta);
        ui::Dialogs::messageDlg(
            nome.toUpper() == u"NORMAL"
                ? QStringLiteral("Modo de Emissão alterado com sucesso para ") + nome
                : QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + nome + QStringLiteral("\r\n"),
            ui::mtInformation, ui::mbOK);
        return true;
    } catch (const Exception& e) {
        falhaModo(e.message());
        return false;
    }
}

// The texts are bound, never spliced into the statement, so a motive with a
// quote is stored as typed.
void TEDocNFCe::AtualizarTipoEmissaoPDVs(const QString& tipoEmissao, TTipoConexao tipo,
                                         const QDateTime& dataContingencia, const QString& motivo, int empresa) {
    // Changes every active terminal of the company in a single block. The COMMIT inside it makes
    // the change permanent at once, along with anything else pending in that session, so a caller
    // cannot roll it back.
    db::Query q(bancoDaConexao(tipo));
    q.sql().setLines({
        QStringLiteral("BEGIN"),
        QStringLiteral("  UPDATE ZELTA_PDV.PDV"),
        QStringLiteral("     SET TIPO_EMISSAO = :TIPO_EMISSAO,"),
        QStringLiteral("         CONTINGENCIA_DATA = ZELTA_PDV.FORMAT_DATE_PDV(:CONTINGENCIA_DATA),"),
        QStringLiteral("         CONTINGENCIA_MOTIVO = :CONTINGENCIA_MOTIVO"),
        QStringLiteral("   WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("     AND ATIVO = 1;"),
        QStringLiteral("  COMMIT;"),
        QStringLiteral("END;"),
    });
    // A date at or before the epoch of the date-time type means none.
    const bool semData = !dataContingencia.isValid() || dataContingencia.date() <= QDate(1899, 12, 30);
    q.paramByName(QStringLiteral("TIPO_EMISSAO")).setValue(tipoEmissao);
    // The date travels as text, such as "05/03/2024 14:07:00", and the database function converts
    // it. Without a date a null typed as string is bound, which clears CONTINGENCIA_DATA.
    q.paramByName(QStringLiteral("CONTINGENCIA_DATA"))
        .setValue(semData ? QVariant(QMetaType(QMetaType::QString))
                          : QVariant(dataContingencia.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    q.paramByName(QStringLiteral("CONTINGENCIA_MOTIVO")).setValue(motivo);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q.execSql();
}

void TEDocNFCe::InserirLogTipoEmissao(const QString& motivo, const QString& usuario, TTipoConexao tipo,
                                      const QString& formaContingencia, int empresa, double idUsuario,
                                      const QString& tipoEmissao, double pdv) {
    // Writes one log row for each active terminal in ONLINE mode, not just for the one that made
    // the change. DATA is taken from the terminal's CONTINGENCIA_DATA, so the log shows the new
    // contingency date only when AtualizarTipoEmissaoPDVs has run first.
    db::Query q(bancoDaConexao(tipo));
    // The id comes from the sequence's next value: one new id per row.
    q.sql().setLines({
        QStringLiteral("BEGIN"),
        QStringLiteral("  INSERT INTO ZELTA_PDV.PDV_LOG_TIPO_EMISSAO"),
        QStringLiteral("    (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, MOTIVO, TIPO_EMISSAO, USUARIO,"),
        QStringLiteral("     ID_USUARIO, CONTINGENCIA_FORMA)"),
        QStringLiteral("  SELECT ZELTA_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL, P.SEQUENCIAL_PDV,"),
        QStringLiteral("         NVL(P.CONTINGENCIA_DATA, CURRENT_TIMESTAMP),"),
        QStringLiteral("         DECODE(P.SEQUENCIAL_PDV, :PDV, :MOTIVO,"),
        QStringLiteral("                SUBSTR('Tipo Emissão Alterado pelo PDV:  ' || :NUMERO_PDV || ' Motivo: ' || :MOTIVO,"
                       " 1, 256)),"),
        QStringLiteral("         :TIPO_EMISSAO, :USUARIO, :ID_USUARIO, :CONTINGENCIA_FORMA"),
        QStringLiteral("    FROM ZELTA_PDV.PDV P"),
        QStringLiteral("   WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("     AND P.ATIVO = 1"),
        QStringLiteral("     AND P.MODO_INTEGRACAO = 'ONLINE';"),
        QStringLiteral("  COMMIT;"),
        QStringLiteral("END;"),
    });
    // This number decides the text of each row. With 7 and the motive "Sem internet", terminal 7
    // stores just that, while terminal 8 stores "Tipo Emissão Alterado pelo PDV:  7 Motivo: Sem
    // internet", cut at 256 characters.
    q.paramByName(QStringLiteral("PDV")).setValue(pdv);
    q.paramByName(QStringLiteral("MOTIVO")).setValue(motivo);
    // Format 'f' with no decimals keeps a large number readable: 1234567 stays "1234567", where
    // the default format for a double would give "1.23457e+06".
    q.paramByName(QStringLiteral("NUMERO_PDV")).setValue(QString::number(pdv, 'f', 0));
    q.paramByName(QStringLiteral("TIPO_EMISSAO")).setValue(tipoEmissao);
    q.paramByName(QStringLiteral("USUARIO")).setValue(usuario);
    q.paramByName(QStringLiteral("ID_USUARIO")).setValue(idUsuario);
    q.paramByName(QStringLiteral("CONTINGENCIA_FORMA")).setValue(formaContingencia);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q.execSql();
}

} // namespace zelta
