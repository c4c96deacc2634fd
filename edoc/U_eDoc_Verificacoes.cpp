// The small decisions the manager window takes around its operations: the
// certificate's expiry notice, the failure panel, the billing-date control,
// the CT-e mode and the one-value lookups of the document routines.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/Convert.h"
#include "platform/net/UrlEncoding.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace zelta {

namespace {

// Kept in capitals because it is searched for in an upper-cased copy of the reply.
const QString kCertificadoVencido = QStringLiteral("CERTIFICADO VENCIDO EM");

// Keeps a space, accent or "&" in a group or city name from breaking the query string. The encoded
// text is plain ASCII, so reading it as Latin-1 loses nothing.
QString encode(const QString& texto) { return QString::fromLatin1(net::percentEncode(texto)); }

// The XML the manager hands back comes wrapped: "<![CDATA[" before it, and
// "]]>" (sometimes preceded by a literal "\\linedelimiter") after it.
QString desembrulhaCDATA(QString xml) {
    // The opening marker is nine characters long. The "<" after it is part of the test but not of
    // the cut, as it starts the XML itself: "<![CDATA[<a/>]]>" ends up as "<a/>".
    if (xml.toUpper().contains(QStringLiteral("<![CDATA[<"))) xml.remove(0, 9);
    const QString delimitador = QStringLiteral("\\\\linedelimiter]]>");
    // The long form goes first because it ends in "]]>" itself: removing the short form first
    // would leave the delimiter's text behind in the XML.
    qsizetype posicao = xml.indexOf(delimitador);
    if (posicao >= 0) xml.remove(posicao, delimitador.size());
    posicao = xml.indexOf(QStringLiteral("]]>"));
    if (posicao >= 0) xml.remove(posicao, 3);
    return xml;
}

} // namespace

// Asks the manager for the expiry date of the company's certificate and passes the reply to
// mostraDiasCertificado. Both the text and the tool tip are cleared first, so a failure shown by
// an earlier call does not outlive it.
void TF_eDoc::VerificaVencimentoCertificado(const QString& tipoDocumento) {
    lblInfoCertificado->clear();
    lblInfoCertificado->setToolTip(QString());
    try {
        // Parameters already loaded are reused. The load can still leave the query empty, which is
        // why each field read below tests for that and falls back to an empty text.
        if (!Q_Parametros.active() || Q_Parametros.isEmpty()) abreParametros(codigoEmpresaJanela());
        const QString grupo = Q_Parametros.isEmpty() ? QString() : Q_Parametros.fieldByName("EDOC_GRUPO").asString();
        const QString cnpj = Q_Parametros.isEmpty() ? QString() : Q_Parametros.fieldByName("CNPJ").asString();
        const QString tipo = tipoDocumento.toLower();
        QString caminho = TConexaoManagerEdoc::caminho(tipo, QStringLiteral("modo")) + QStringLiteral("?GETVENCIMENTOCERTIFICADO");
        if (tipo == u"nfse")
            caminho += QStringLiteral("&nomecidade=") +
                       encode(Q_Parametros.isEmpty() ? QString() : Q_Parametros.fieldByName("CIDADE").asString());
        caminho += QStringLiteral("&Grupo=") + encode(grupo) + QStringLiteral("&CNPJ=") + encode(cnpj);
        const QString resposta = conexaoManager.get(caminho).trimmed();
        // Comes before the reply is taken for a date, so an error it raises ends in the catch
        // below and not in the date conversion.
        conexaoManager.validaException(resposta);
        if (resposta.isEmpty()) {
            lblInfoCertificado->setText(QStringLiteral("Data de Validade do Certificado não encontrada!"));
            return;
        }
        mostraDiasCertificado(resposta);
    } catch (const Abort&) {
        // Caught ahead of the general handler so that an abort keeps travelling up instead of
        // being shown as a certificate that was not found.
        throw;
    } catch (const std::exception& e) {
        // Shown in the window, not in a box before it: the log panel already tells why the manager did not answer.
        lblInfoCertificado->setText(
            QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!"));
        lblInfoCertificado->setToolTip(TraduzMensagemErro(ui::exceptionMessage(e)));
    }
}

// Shows the date and, when it is near or past, a warning in red. It does not clear
// lblInfoCertificado: with no warning due, the label keeps its content, so the caller must have
// emptied it before.
void TF_eDoc::mostraDiasCertificado(const QString& data) {
    lblInfoDataCertificado->setText(data);
    // Takes away the red a previous certificate may have left.
    lblInfoDataCertificado->setStyleSheet(QString());
    // The days are the database's, as every other date of the window.
    const int dias =
        db::Query::scalar(
            QStringLiteral("select (trunc (to_date (:data,'DD/MM/YYYY HH24:MI:SS')) - trunc(sysdate)) Dias from dual"),
            {{QStringLiteral("data"), data}})
            .toInt();
    // A company that never set how early to warn is warned 50 days before.
    const db::Field* campo = Q_Parametros.active() && !Q_Parametros.isEmpty()
                                 ? Q_Parametros.findField(QStringLiteral("QTD_DIAS_NOTIFICACAO"))
                                 : nullptr;
    // A missing column, a null value and parameters that are not loaded all lead to 50.
    const int limite = !campo || campo->isNull() ? 50 : int(campo->asInteger());
    QString aviso;
    // Both dates lose their time of day in the query, so a certificate ending later today counts 0
    // days. The upper bound is exclusive: with a limit of 50, 49 days left gives the warning and
    // 50 gives none.
    if (dias >= 1 && dias <= limite - 1)
        aviso = QStringLiteral("Faltam ") + QString::number(dias) +
                QStringLiteral(" Dia(s) para vencer o Certificado Digital!");
    else if (dias == 0)
        aviso = QStringLiteral("O Certificado Digital Vence Hoje!");
    else if (dias < 0)
        aviso = QStringLiteral("O Certificado Digital expirou!");
    if (!aviso.isEmpty()) {
        lblInfoCertificado->setText(aviso);
        lblInfoDataCertificado->setStyleSheet(QStringLiteral("color: red;"));
    }
}

// Switches the window between its normal groups and the failure panel, which are never shown
// together. The text is set in both cases, so hiding the panel with an empty text also wipes the
// old message.
void TF_eDoc::exibirFalhaComunicacao(bool exibir, const QString& texto) {
    QFont fonte = MemoMensagemFalhaComunicacao->font();
    Qt::Alignment alinhamento;
    QString mostrado;
    // From 100 characters on, the text is set small and left-aligned to fit; a shorter one is
    // large, bold and centred, with two line breaks pushing it down the panel.
    if (texto.size() > 99) {
        fonte.setPointSize(8);
        fonte.setBold(false);
        alinhamento = Qt::AlignLeft;
        mostrado = texto;
    } else {
        fonte.setPointSize(12);
        fonte.setBold(true);
        alinhamento = Qt::AlignHCenter;
        mostrado = QStringLiteral("\r\n\r\n") + texto;
    }
    MemoMensagemFalhaComunicacao->setFont(fonte);
    MemoMensagemFalhaComunicacao->setPlainText(mostrado);
    // Alignment belongs to the text blocks, and setPlainText has just replaced those, so it can
    // only be applied now and over the whole document.
    QTextCursor cursor(MemoMensagemFalhaComunicacao->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat formato;
    formato.setAlignment(alinhamento);
    cursor.mergeBlockFormat(formato);

    pnlStatusComunicacaoManager->setVisible(exibir);
    GroupBoxProgresso->setVisible(!exibir);
    GroupBoxEdoc->setVisible(!exibir);
    // The side buttons stay usable while the manager cannot be reached.
    habilitarBotoes(!exibir, exibir);
}

// Answers whether the reply announces an expired certificate and sets the failure panel either
// way: a reply without the notice hides the panel, including one shown for another reason.
bool TF_eDoc::verificaCertificadoVencido(const QString& resposta) {
    const QString maiusculas = resposta.toUpper();
    const qsizetype posicao = maiusculas.indexOf(kCertificadoVencido);
    if (posicao >= 0) {
        // The position found in the upper-cased copy is used on the original, so the message keeps
        // its own case. The 43 characters are the 22 of the searched phrase and up to 21 after it;
        // mid() simply returns fewer when the reply ends sooner.
        exibirFalhaComunicacao(true, QStringLiteral("Atenção! ") + resposta.mid(posicao, 43));
        return true;
    }
    exibirFalhaComunicacao(false, QString());
    return false;
}

// Returns normally only when the billing date is open for the company and the note leaves on that
// same day. Any other case shows a message and aborts, so the caller needs no result to test.
void TF_eDoc::verificaControleDataFaturamento(const QString& dataFaturamento, const QString& dataSaidaNota,
                                              int codigoEmpresa) {
    const QDate faturamento = core::strToDate(dataFaturamento);
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral("SELECT SITUACAO FROM ZELTA_FIS.CONTROLE_DATA_FATURAMENTO"),
                      QStringLiteral(" WHERE DATA_FATURAMENTO = :DATA_FATURAMENTO AND CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    // Bound as midnight because the query compares with plain equality, which matches dates stored
    // without a time of day.
    q.open({{QStringLiteral("DATA_FATURAMENTO"), QDateTime(faturamento, QTime(0, 0))},
            {QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}});
    const QString situacao = q.firstValue().toString();
    // The tests below have no return of their own: they rely on the abort here to leave the
    // method, otherwise a refused date would run on into the next test.
    auto recusa = [](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        zelta::abort();
    };
    // No row, an empty situation and 'P' are treated alike, as a date that was not opened. With
    // 'F' refused next, any other situation goes on to the comparison of dates.
    if (q.isEmpty() || situacao.isEmpty() || situacao == u"P")
        recusa(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! "));
    if (situacao == u"F") recusa(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! "));

    // With billing on the 10th, a note leaving on the 9th is refused by the first test and one
    // leaving on the 11th by the second; only the 10th passes.
    const QDate saida = core::strToDate(dataSaidaNota);
    if (saida < faturamento)
        recusa(QStringLiteral("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela principal! (Data Saída Nota: ") +
               dataSaidaNota + QStringLiteral(" Data de Faturamento: ") + dataFaturamento + QStringLiteral(")"));
    if (saida > faturamento)
        recusa(QStringLiteral("A Data Movimento ") + dataSaidaNota + QStringLiteral(" maior que a Data do Faturamento ") +
               dataFaturamento);
}

// Reads the manager's CT-e configuration and returns "NORMAL" or "CONTINGENCIA". Only the
// contingency answer touches the window (environment label, mode and reason group); a normal one
// leaves the controls as they were.
QString TF_eDoc::retornaModoCTe() {
    const QString resposta = conexaoManager.get(TConexaoManagerEdoc::caminho(QStringLiteral("cte"), QStringLiteral("modo")) +
                                                QStringLiteral("?getconfig"));
    conexaoManager.validaException(resposta);
    const QString maiusculas = resposta.toUpper();
    if (!maiusculas.contains(QStringLiteral("MODOOPERACAO=FSDA"))) return QStringLiteral("NORMAL");
    const qsizetype ambiente = maiusculas.indexOf(QStringLiteral("AMBIENTE="));
    // The digit sits right after the nine characters of "AMBIENTE=". The size test covers a reply
    // that ends there; a missing value gives a null character, which the next line shows as
    // "Produção", like anything else but '2'.
    const QChar valor = ambiente >= 0 && ambiente + 9 < maiusculas.size() ? maiusculas.at(ambiente + 9) : QChar();
    lblAmbiente->setText(valor == u'2' ? QStringLiteral("Homologação") : QStringLiteral("Produção"));
    // Selects the second entry, so the count is tested first for a list that has not been filled
    // that far.
    if (comboModo->count() > 1) comboModo->setCurrentIndex(1);
    GroupBoxMotivoContingencia->show();
    return QStringLiteral("CONTINGENCIA");
}

// Drops the first nine characters whatever they are and cuts after the closing tag of the
// processed document, so "123456789<nfeProc>x</nfeProc>yz" gives "<nfeProc>x</nfeProc>". Without
// the tag, everything after the prefix is returned.
QString TF_eDoc::extrairXMLProc(const QString& campo) const {
    const QString xml = campo.mid(9);
    // The document kind comes from the window and not from the text: the CT-e tab has only to be
    // visible, while the trip tab must also be the active page.
    const bool cte = TabSheetCTe->tabVisible() ||
                     (TabSheetViagem->tabVisible() && PageControl1->activePage() == TabSheetViagem);
    const QString fim = cte ? QStringLiteral("</cteProc>") : QStringLiteral("</nfeProc>");
    const qsizetype posicao = xml.indexOf(fim);
    return posicao < 0 ? xml : xml.left(posicao + fim.size());
}

// The inner join gives no row for a note without a matching category, while a category without the
// number gives a null value; callers have to expect both.
QVariant TF_eDoc::cnpjIntermediadorNota(double idNota) {
    return db::Query::scalar(
        QStringLiteral("SELECT C.CNPJ_INTERMEDIADOR FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.CATEGORIA_PEDIDO C "
                       "WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = NF.CATEGORIA AND NF.ID_NOTA_FISCAL = :ID"),
        {{QStringLiteral("ID"), idNota}});
}

// Follows the same path from note to category as cnpjIntermediadorNota, with the same two ways of
// having no value.
QVariant TF_eDoc::perfilCategoriaNota(double idNota) {
    return db::Query::scalar(
        QStringLiteral("SELECT C.IDENTIFICACAO_PERFIL FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.CATEGORIA_PEDIDO C "
                       "WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = NF.CATEGORIA AND NF.ID_NOTA_FISCAL = :ID"),
        {{QStringLiteral("ID"), idNota}});
}

// Takes a key of the ZELTA_PDV category table. The note lookups above use the ZELTA_VEN table of
// the same name, so a category number from one must not be used with the other.
QVariant TF_eDoc::cnpjIntermediadorCategoriaPDV(double categoria) {
    return db::Query::scalar(QStringLiteral("SELECT CNPJ_INTERMEDIADOR FROM ZELTA_PDV.CATEGORIA_PEDIDO "
                                            "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                             {{QStringLiteral("CATEGORIA"), categoria}});
}

QVariant TF_eDoc::perfilCategoriaPDV(double categoria) {
    return db::Query::scalar(QStringLiteral("SELECT IDENTIFICACAO_PERFIL FROM ZELTA_PDV.CATEGORIA_PEDIDO "
                                            "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                             {{QStringLiteral("CATEGORIA"), categoria}});
}

// Supplies the category key that cnpjIntermediadorCategoriaPDV and perfilCategoriaPDV expect.
QVariant TF_eDoc::categoriaCupom(double idCupom) {
    return db::Query::scalar(
        QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = :ID"),
        {{QStringLiteral("ID"), idCupom}});
}

QVariant TF_eDoc::formatoLayoutExpedicao(double idLayout) {
    return db::Query::scalar(QStringLiteral("SELECT FORMATO FROM ZELTA_VEN.LAYOUT_ARQUIVO_EXP_REC "
                                            "WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID"),
                             {{QStringLiteral("ID"), idLayout}});
}

// EXISTS over DUAL gives one row or none however many report items the order has, so a valid value
// is itself the answer. The search goes through the note's order, so an item of that order counts
// for each of its notes.
bool TF_eDoc::VerificaBO(double idNota) {
    return db::Query::scalar(
               QStringLiteral("SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B, "
                              "ZELTA_MAT.NOTA_SAIDA NS WHERE B.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
                              "AND NS.ID_NOTA_FISCAL = :ID)"),
               {{QStringLiteral("ID"), idNota}})
        .isValid();
}

// Stores the XML without its CDATA wrapping and the reply text as received, both in one update of
// the coupon.
void TF_eDoc::GravarXMLRetornoSefaz(const QString& xml, const QString& retorno, double idCupom) {
    try {
        db::Query q(DataBaseName());
        q.sql().setLines({QStringLiteral("UPDATE ZELTA_PDV.CUPOM"),
                          QStringLiteral("   SET XML_SEFAZ = :XML_SEFAZ, RETORNO_SEFAZ = :RETORNO_SEFAZ"),
                          QStringLiteral(" WHERE ID_CUPOM = :ID_CUPOM")});
        q.paramByName(QStringLiteral("XML_SEFAZ")).setValue(desembrulhaCDATA(xml));
        q.paramByName(QStringLiteral("RETORNO_SEFAZ")).setValue(retorno);
        q.paramByName(QStringLiteral("ID_CUPOM")).setValue(idCupom);
        q.execSql();
        // A coupon that is not there would otherwise lose its XML in silence.
        if (q.rowsAffected() == 0)
            throw Exception(QStringLiteral("O cupom %1 não foi encontrado.").arg(idCupom, 0, 'f', 0));
    } catch (const std::exception& e) {
        // The missing coupon raised just above passes through here as well, so both kinds of
        // failure reach the caller with the same introduction.
        throw Exception(QStringLiteral("Ocorreu o seguinte erro ao gravar o XML de retorno: ") + QString::fromUtf8(e.what()));
    }
}

QString TF_eDoc::GetNomeDiretorioTemp() const {
    // Files land here under predictable names (access keys): the user's own
    // private folder, where no one else can plant a link to another file.
    try {
        return PastaTemporaria();
    } catch (const std::exception&) {
        return QString();  // the caller refuses to write without a folder
    }
}

// Gives back the entry units held by one outgoing note. The first query lists the entry and
// material pairs of that note; the update then runs once for each of them.
void TF_eDoc::atualizarControleICMSSTRetido(const QString& sequencialNotaSaida) {
    db::Query Q_VerificaControle(DataBaseName());
    // The join to ITEM_ENTRADA drops control rows whose entry item no longer exists. It also
    // repeats a row when the entry has several lines of the same material, which the GROUP BY
    // folds back into one.
    Q_VerificaControle.sql().setLines({QStringLiteral("SELECT C.ID_CONTROLE_ICMSST_RETIDO, C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL"),
                                       QStringLiteral("  FROM ZELTA_VEN.CONTROLE_ICMSST_RETIDO C, ZELTA_MAT.ITEM_ENTRADA I"),
                                       QStringLiteral(" WHERE I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA"),
                                       QStringLiteral("   AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL"),
                                       QStringLiteral("   AND C.SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"),
                                       QStringLiteral(" GROUP BY C.ID_CONTROLE_ICMSST_RETIDO, C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL"),
                                       QStringLiteral(" ORDER BY C.ID_CONTROLE_ICMSST_RETIDO")});
    Q_VerificaControle.paramByName(QStringLiteral("P_NOTA_SAIDA")).setValue(core::strToFloat(sequencialNotaSaida));
    Q_VerificaControle.open();
    if (Q_VerificaControle.isEmpty() || Q_VerificaControle.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat() <= 0)
        return;

    // The units of the entry not held by another invoice go back to the
    // first of those invoices' rows, counted in the write itself from the
    // rows as they stand, so a use another session records meanwhile is never
    // overwritten by a balance read before it.
    db::Query grava(DataBaseName());
    // With 100 units entered and other notes using 30 and 20, 50 is written to the lowest-numbered
    // row among those other notes. The note being undone is left out of both the sum and the
    // choice of row. Nothing is written when the balance is zero or less, or when no other note
    // has a row, since MIN is then null and matches no id.
    grava.sql().setText(QStringLiteral(R"SQL(UPDATE ZELTA_VEN.CONTROLE_ICMSST_RETIDO
   SET UNIDADES_DISPONIVEIS =
         (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM ZELTA_MAT.ITEM_ENTRADA I
           WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA AND I.CODIGO_MATERIAL = :MATERIAL)
       - (SELECT NVL(SUM(X.UNIDADES_UTILIZADAS), 0) FROM ZELTA_VEN.CONTROLE_ICMSST_RETIDO X
           WHERE X.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA AND X.CODIGO_MATERIAL = :MATERIAL
             AND X.SEQUENCIAL_NOTA_SAIDA <> :NOTA_SAIDA)
 WHERE ID_CONTROLE_ICMSST_RETIDO =
         (SELECT MIN(X.ID_CONTROLE_ICMSST_RETIDO) FROM ZELTA_VEN.CONTROLE_ICMSST_RETIDO X
           WHERE X.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA AND X.CODIGO_MATERIAL = :MATERIAL
             AND X.SEQUENCIAL_NOTA_SAIDA <> :NOTA_SAIDA)
   AND (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM ZELTA_MAT.ITEM_ENTRADA I
         WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA AND I.CODIGO_MATERIAL = :MATERIAL)
     - (SELECT NVL(SUM(X.UNIDADES_UTILIZADAS), 0) FROM ZELTA_VEN.CONTROLE_ICMSST_RETIDO X
         WHERE X.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA AND X.CODIGO_MATERIAL = :MATERIAL
           AND X.SEQUENCIAL_NOTA_SAIDA <> :NOTA_SAIDA) > 0)SQL"));
    for (int linha = 0; linha < Q_VerificaControle.rowCount(); ++linha) {
        Q_VerificaControle.atRow(linha, [&] {
            grava.paramByName(QStringLiteral("NOTA_ENTRADA")).setValue(Q_VerificaControle.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
            grava.paramByName(QStringLiteral("MATERIAL")).setValue(Q_VerificaControle.fieldByName("CODIGO_MATERIAL").value());
            // Taken from the parameter of the first query, so the rows listed and the rows left
            // out refer to exactly the same note number.
            grava.paramByName(QStringLiteral("NOTA_SAIDA")).setValue(Q_VerificaControle.paramByName(QStringLiteral("P_NOTA_SAIDA")).value());
            // Joins the caller's transaction: the undo of the invoice commits it or rolls it back whole.
            grava.execSql();
        });
    }
}

// The start date itself is worked out by the database function. A result without a date comes back
// as an invalid QDateTime, which notaTecnicaVigente reads as not in force.
QDateTime TF_eDoc::consultarVigenciaNotaTecnica(const QString& nota, const QString& modelo, const QString& ambiente,
                                                double versao, int empresa) {
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral("SELECT ZELTA_PDV.DATAVIGENCIANOTATECNICA(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, "
                                     ":VERSAO, :AMBIENTE) DATA_VIGENCIA FROM DUAL")});
    q.paramByName(QStringLiteral("CODTECNICO")).setValue(nota);
    q.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    q.paramByName(QStringLiteral("MODELO_DOCUMENTO")).setValue(modelo);
    q.paramByName(QStringLiteral("VERSAO")).setValue(versao);
    q.paramByName(QStringLiteral("AMBIENTE")).setValue(ambiente);
    q.open();
    return q.isEmpty() ? QDateTime() : q.fieldByName("DATA_VIGENCIA").asDateTime();
}

QDateTime TF_eDoc::dataVigenciaNotaTecnica(const QString& nota, double versao, double idMdfe) {
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral("SELECT CODIGO_EMPRESA, NVL(MODELO_CODIGO_DOCUMENTO, '58') MODELO_CODIGO_DOCUMENTO"),
                      QStringLiteral("  FROM ZELTA_FIS.MDFE WHERE ID_MDFE = :ID_MDFE")});
    q.paramByName(QStringLiteral("ID_MDFE")).setValue(idMdfe);
    q.open();
    // An unknown MDF-e gets this fixed date, the very one notaTecnicaVigente rejects with its
    // strict comparison, so it ends up as "not in force" there.
    if (q.isEmpty()) return QDateTime(QDate(2021, 1, 1), QTime(0, 0));
    const QString rotulo = lblAmbiente->text().trimmed();
    // The environment is passed as the first letter of the label on the window: "Homologação"
    // gives "H" and "Produção" gives "P". A label not yet filled counts as "P".
    const QString ambiente = rotulo.isEmpty() ? QStringLiteral("P") : rotulo.left(1);
    return consultarVigenciaNotaTecnica(nota, q.fieldByName("MODELO_CODIGO_DOCUMENTO").asString(), ambiente,
                                        versao, int(q.fieldByName("CODIGO_EMPRESA").asInteger()));
}

bool TF_eDoc::notaTecnicaVigente(const QString& nota, double versao, double idMdfe) {
    const QDateTime inicio = dataVigenciaNotaTecnica(nota, versao, idMdfe);
    // A note without a start date is not in force.
    if (!inicio.isValid()) return false;
    // The current time comes from the database, so a workstation with a wrong clock cannot bring
    // the start forward or hold it back.
    db::Query relogio(DataBaseName());
    relogio.sql().add(QStringLiteral("SELECT SYSDATE AGORA FROM DUAL"));
    relogio.open();
    const QDateTime agora = relogio.fieldByName("AGORA").asDateTime();
    // The lower bound is strict and the upper one is not: a start at midnight of 1 January 2021 is
    // refused, while one equal to the present moment is already in force.
    return inicio > QDateTime(QDate(2021, 1, 1), QTime(0, 0)) && inicio <= agora;
}

bool TF_eDoc::notaTecnicaVigente(double idMdfe) { return notaTecnicaVigente(QStringLiteral("2021.001"), 1.01, idMdfe); }

// One title with an amount received above zero is enough; titles with nothing received do not
// count, so a CT-e can have titles and still give false.
bool TF_eDoc::cteComTituloRecebido(double idCte) {
    return db::Query::scalar(
               QStringLiteral("SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM ZELTA_FIS.CTE_TITULO_RECEBER CT "
                              "WHERE CT.ID_CTE = :ID_CTE AND ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS("
                              "CT.SEQUENCIAL_TITULO_RECEBER) > 0)"),
               {{QStringLiteral("ID_CTE"), idCte}})
        .isValid();
}

// The outer join keeps a CT-e without a category and NVL turns its flag into 0. A CT-e that does
// not exist gives no value, which toInt() also makes 0, so 0 does not prove that the CT-e is
// there.
int TF_eDoc::cteEmitidoForaSistema(double idCte) {
    return db::Query::scalar(
               QStringLiteral("SELECT NVL(CC.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) FROM ZELTA_FIS.CTE C, "
                              "ZELTA_FIS.CATEGORIA_CTE CC WHERE CC.ID_CATEGORIA_CTE(+) = C.ID_CATEGORIA_CTE "
                              "AND C.ID_CTE = :ID_CTE"),
               {{QStringLiteral("ID_CTE"), idCte}})
        .toInt();
}

// The company's parameter decides first: unless it is 1, the answer is false even when guides are
// recorded. A company without a parameter row is treated as 0.
bool TF_eDoc::existeGuiaRecolhimentoICMS(double idOrdemCompra, double codigoEmpresa) {
    const QVariant informa =
        db::Query::scalar(QStringLiteral("SELECT NVL(INFORMAR_GUIA_RECOLHIMENTO, 0) FROM "
                                         "ZELTA_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), codigoEmpresa}});
    if (informa.toInt() != 1) return false;
    // Counting the column rather than the rows leaves out guides recorded without a number.
    return db::Query::scalar(QStringLiteral("SELECT COUNT(NUMERO_GUIA) FROM ZELTA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS "
                                            "WHERE ID_ORDEM_COMPRA_GADO = :ORDEM"),
                             {{QStringLiteral("ORDEM"), idOrdemCompra}})
               .toInt() > 0;
}

// Finds the purchase order through the note's entry and its settlement, then leaves the decision
// to existeGuiaRecolhimentoICMS with the note's own company. Only notes of origin 'FE' are
// considered, and only the first settlement found is used.
bool TF_eDoc::existeGuiaRecolhimentoNotaAcerto(double idNota) {
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral("SELECT A.ID_ORDEM_COMPRA, NF.CODIGO_EMPRESA"),
                      QStringLiteral("  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_PEC.ACERTO_NOTA_FISCAL ANF, ZELTA_PEC.ACERTO A"),
                      QStringLiteral(" WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA"),
                      QStringLiteral("   AND A.SEQUENCIAL_ACERTO = ANF.SEQUENCIAL_ACERTO"),
                      QStringLiteral("   AND NF.ORIGEM = 'FE'"),
                      QStringLiteral("   AND NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL")});
    q.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(idNota);
    q.open();
    // A settlement without a purchase order has to stop here, as there would be no order number to
    // look guides up by.
    if (q.isEmpty() || q.fieldByName("ID_ORDEM_COMPRA").isNull()) return false;
    return existeGuiaRecolhimentoICMS(q.fieldByName("ID_ORDEM_COMPRA").asFloat(),
                                      q.fieldByName("CODIGO_EMPRESA").asFloat());
}

// True when some slaughter lot settled under the order has an appraisal of the same day whose
// FECHAMENTO_DATA is filled and whose SITUACAO is not 'A'. The NVL makes an empty SITUACAO count
// too; a plain comparison with null would drop that row.
bool TF_eDoc::existeApuracaoAbateAberta(int idOrdemCompra) {
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral("SELECT 1 FROM DUAL WHERE EXISTS ("),
                      QStringLiteral("SELECT 1 FROM ZELTA_PEC.ACERTO A, ZELTA_PEC.ACERTO_LOTE AL, ZELTA_PEC.LOTE_ABATE LA,"),
                      QStringLiteral("       ZELTA_PCP.SIGSIF_APURACAO_ABATE_LOTE SAL, ZELTA_PCP.SIGSIF_APURACAO_ABATE SA"),
                      QStringLiteral(" WHERE A.ID_ORDEM_COMPRA = :ORDEM"),
                      QStringLiteral("   AND AL.SEQUENCIAL_ACERTO = A.SEQUENCIAL_ACERTO"),
                      QStringLiteral("   AND LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE"),
                      QStringLiteral("   AND SAL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE"),
                      QStringLiteral("   AND SA.ID_SIGSIF_APURACAO_ABATE = SAL.ID_SIGSIF_APURACAO_ABATE"),
                      QStringLiteral("   AND TRUNC(SA.DATA_ABATE) = TRUNC(LA.DATA_ABATE)"),
                      QStringLiteral("   AND SA.FECHAMENTO_DATA IS NOT NULL"),
                      QStringLiteral("   AND NVL(SA.SITUACAO, ' ') <> 'A')")});
    q.paramByName(QStringLiteral("ORDEM")).setValue(idOrdemCompra);
    q.open();
    // The query yields one row or none, so having a row is the whole answer.
    return !q.isEmpty();
}

} // namespace zelta
