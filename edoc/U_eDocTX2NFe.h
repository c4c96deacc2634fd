#pragma once
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDocTX2.h"
#include "platform/db/Query.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The NF-e record of the manager window: the note written as TX2 from the
// Q_Tags* queries, whose column names are the NF-e layout's field names and
// whose last column is a key that writes no line. The manager window owns
// one TDataModule_TX2NFe, tells it its company, environment label and log,
// and calls gerarTX2NFe once per note of a batch.
namespace zelta {

class TConexaoManagerEdoc;

class TDataModule_TX2NFe {
public:
    explicit TDataModule_TX2NFe(const QString& databaseName = DataBaseName());
    TDataModule_TX2NFe(const TDataModule_TX2NFe&) = delete;
    TDataModule_TX2NFe& operator=(const TDataModule_TX2NFe&) = delete;

    // --- What the window tells the record ------------------------------------

    // The window's company: its sales parameters decide the vehicle lines and
    // whether the issuer is a natural person. 0 takes the note's own company.
    int codigoEmpresa = 0;
    // The caption of the window's environment label ("Produção",
    // "Homologação"); empty until the service status was read.
    QString rotuloAmbiente;
    // Asks the manager service for the NFC-e status when the environment label
    // is empty (payments need the environment); not owned, may be null.
    TConexaoManagerEdoc* conexaoManager = nullptr;
    // The printer the manager prints the DANFE on: the window's choice of the
    // user's printing preference. Unset, the user's stored preference is read.
    std::function<QString()> impressoraEdoc;
    // The window's log pane; unset, nothing is logged.
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
    // The groups the in-process NF-e component reads besides the manager
    // service's: each item's presumed credit (I05G) and, after each fuel-origin
    // part (LA18), the item's import declaration again with its additions only;
    // the items' validity dates follow the window's environment.
    bool gruposComponenteLocal = false;

    // --- The record --------------------------------------------------------------

    // Writes the note registro.id_nota as TX2 into registro.NFe (a new list),
    // sets registro.chave_acesso and keeps the text on the note. Raises the
    // stops (blank access key, entry category without reversal movement,
    // natural-person series) and database errors; the payment-code stop puts
    // the note back in typing and raises the silent abort.
    void gerarTX2NFe(TNFe& registro);
    // Keeps the record's text in ZELTA_NFE.NOTA_FISCAL.arquivo_tx2; a failure
    // to store it is logged and never stops a send.
    void gravarTX2NFe(const TNFe& registro);
    // The YA payment parts and the YB intermediary part of the record.
    void gerarPagamentosTX2NFe(TNFe& registro);

    // --- The queries (their SQL is set at construction) ----------------------------

    db::Query Q_TagsNFe;
    db::Query Q_TagsNFeRefComplementoEntrada;
    db::Query Q_nfRef_Exportacao_indireta;
    db::Query Q_TagsNFeRefDevolucao;
    db::Query Q_TagsNFeRefEntradaDocumentos;
    db::Query Q_TagsNFeRefSaidaDocumentos;
    db::Query Q_TagsNFeRefECF;
    db::Query Q_TagsNFeRefCupom;
    db::Query Q_TagsNFeRefNotasProdutor;
    db::Query Q_TagsNFeRefDevolucaoExportIndireta;
    db::Query Q_TagsNFeFatura;
    db::Query Q_TagsNFeDuplicatas;
    db::Query Q_TagsNFeExportacao;
    db::Query Q_ObsCont;
    db::Query Q_TagsNFeAutorizaXML;
    db::Query Q_TagsNFeItem;
    db::Query Q_TagsNFeItemDI;
    db::Query Q_TagsNFeItemDIAdicoes;
    db::Query Q_TagsNFeItemCredPresumido;
    db::Query Q_TagsNFeItemExportacao;
    db::Query Q_DetExportIndireta;
    db::Query Q_buscaDrawBack;
    db::Query Q_TagsNFeItemIndicadorOrigemCombustivel;
    db::Query Q_TagsNFePagamentoCartao;
    db::Query Q_ParteNFe;
    db::Query Q_Parte_YB;

    // The referenced-document queries in the order their Nref parts are written.
    QList<db::Query*> consultasNFeReferenciada();

private:
    void log(const QString& texto, const QColor& cor);
    void validarCategoriaNotaEntrada(double idNota);
    void validarSerieEmitentePessoaFisica(const QString& serie, bool pessoaFisica);
    void escreverCabecalho(TNFe& registro);
    void escreverItens(TNFe& registro);
    void escreverExportacaoIndireta(QStringList& lista, double idItem);
    QString impressoraUsuario();
    QString ambientePagamentos();
    QString ambienteStatusNFCe();

    QString databaseName_;
};

// The technical responsible's hash of a document (hashCSRT): the SHA-1 digest
// of its CSRT code followed by the document's access key, in standard Base64
// (28 characters). Empty when either part is empty.
QString calcularHashCSRT(const QString& csrt, const QString& chaveAcesso);
// calcularHashCSRT of the document `sql` reads by its one parameter `parametro`
// = `id`: its CHAVE_ACESSO and the company's CSRT_RESP_TECNICO, only when the
// company sends the hash; empty when no row comes back.
QString hashCSRTDocumento(const QString& sql, const QString& parametro, double id, const QString& databaseName);

// The hash the NF-e of `idNota` carries: calcularHashCSRT of the note
// company's CSRT code (ZELTA_NFE.PARAMETROS.CSRT_RESP_TECNICO) and the note's
// own access key, when the company sends the hash (envia_hash_resp_tecnico
// 1); empty otherwise. The code is read for the moment of the digest only.
QString hashCSRTNota(double idNota, const QString& databaseName = DataBaseName());

// The note back in typing (situation "D"): inside the caller's transaction,
// committed or undone by its owner; committed at once outside one. A database
// error is raised as "Problemas ao setar a NFe em digitação" and its text.
void setarSituacaoNFeDigitacao(double idNota, const QString& databaseName = DataBaseName());

// The environment an NFC-e status reply of the manager service names (the
// text between "AMBIENTE=" and "MODOATUAL", "|" and ";" read as blanks,
// trimmed); empty when the reply names none.
QString ambienteStatusNFCe(const QString& resposta);

} // namespace zelta
