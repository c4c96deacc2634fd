#pragma once
#include <QString>

// Shipping files: customers who ask for it get, for every invoice sent to
// them, a file of the invoice's shipping data in the layout of their
// preferences ("Layout de Arquivo Expedição/Recepção"), queued by e-mail in
// the notification table after the send or e-mail resend of the load page.
namespace zelta {

class TF_eDoc;
namespace db {
class DataSet;
class Query;
}

// Writes the rows of `dados`, from its current row to its end, as lines of
// the text kind "F" (fixed width), "P" (";"), "T" (",") or "I" ("|"), each
// field formatted by its FORMATO in the layout; any other letter leaves an
// empty file. Before each field `campoAtual` (when given) receives its
// position, " - " and its heading. A value its picture cannot take, or a file
// error, raises at that field: the line stays incomplete, the file is closed.
void gerarArquivoTextoLayout(db::DataSet& dados, const QString& tipo, double idLayout, const QString& arquivo,
                             QString* campoAtual = nullptr);

// The text placed through an edit mask: "0", "9", "#", "L", "l", "A", "a",
// "C" and "c" take the text's characters in turn (blank once it runs out),
// other characters are written as they stand (and skip the same character
// in the text); "\" writes the next one literally; the mask ends at ";".
QString formatarMascaraEdicao(const QString& mascara, const QString& texto);

// The FORMATO of the layout field at a position (1-based, in ORDEM).
QString formatoCampoLayout(double idLayout, int posicao);

// The shipping-file run of one manager window over a selection of notes.
class TArquivoExpedicao {
public:
    explicit TArquivoExpedicao(TF_eDoc& janela);

    // For each note of the selection (ID_ENTIDADE_DEST, ID_NOTA_FISCAL,
    // CODIGO_EMPRESA, NUMERO_DOCUMENTO) whose customer asks for the file:
    // checks its layout (logging an inactive or non-shipping one) and builds
    // and queues the file. Layout problems never stop the run.
    void enviarArquivoExpedicaoEmail(db::Query& selecao);
    // Builds the note's file in its layout's kind from the layout's fields
    // (CAMPO, DESCRICAO, FORMATO) and queues it to each billing address of the
    // recipient; every problem is logged in red and clears the produced flag.
    void gerarArquivoExpedicao(db::DataSet& campos, const QString& numeroDocumento, int empresa,
                               const QString& nomeDestinatario, double idLayout, double idNota, double idEntidade);
    // Queues one e-mail with the file attached (process 7), from the
    // company's shipping auto text; a failed insert is rolled back and logged.
    void registrarNotificacaoExpedicao(const QString& arquivo, const QString& endereco, int empresa,
                                       const QString& numeroDocumento, const QString& idNota);

    // The data query of the layout's fields: each CAMPO must be a column of
    // the shipping-data view and each heading a name that can be quoted;
    // otherwise raises naming the field (its position and heading in `campoAtual`).
    QString sqlDadosLayout(db::DataSet& campos);

    // 1 while the current note's file was produced.
    int FcontrolaExibicaoMSGExpedicao = 0;
    // The company's shipping auto text exists.
    bool vExisteAutoTexto = false;
    // Position and heading of the field being written, for the error message.
    QString campoAtual;

private:
    TF_eDoc& janela_;
    void gravarArquivo(db::Query& dados, const QString& tipo, double idLayout, const QString& arquivo);
};

// Hands the shipping-file run to the manager's load-page send and resend.
void InstalaArquivoExpedicao(TF_eDoc& janela);

} // namespace zelta
