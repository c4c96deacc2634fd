// The document model of an earlier incoming note, with what it decides: the
// transport and energy sub-tabs, the access key's check, the series format
// of the model; and the supplier's fiscal stamp of companies that print one.
#include "frame/C_PesquisaGlobal.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Pesquisa_p.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

using namespace notaentradaantiga;

namespace {

// Resolves the note's document model code into its description and EFD id, then lets that code
// drive the sub-tabs, the carriage fields and a fresh check of the access key. MontaModelo builds
// the controls and binds the handlers; a code picked in the search ends in the same exit handler
// as a typed one. That handler measures changes against v_codigo_modelo_documento_old, which it
// moves only after the steps that compare with it. The series and the stamp have exit handlers of
// their own, and each exit handler returns at once unless the header is being edited.
const char* const kSqlPesquisaModelo = R"(SELECT /*PRG #1754*/ CODIGO "Código", DESCRICAO "Descrição"
  FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD
 WHERE UPPER(DESCRICAO) LIKE :WordSearch
 ORDER BY CODIGO)";

// The counterpart is foreign: its stamp follows no registry of ours.
const char* const kSqlParteEstrangeira = R"(SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_VEN.ENTIDADE E
 WHERE E.TIPO_ENTIDADE = 'E'
   AND (E.ID_ENTIDADE IN (SELECT F.ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :CODIGO)
     OR E.ID_ENTIDADE IN (SELECT C.ID_ENTIDADE FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CODIGO)))";

// The stamps of that number registered for the supplier, or for the supplier
// that shares its entity with the customer; the earliest validity first.
const char* const kSqlTimbrado = R"(SELECT /*PRG #1754*/ DISTINCT T.ID_CONTROLE_TIMBRADO, T.DATA_VALIDADE
  FROM ZELTA_FIS.CONTROLE_TIMBRADO T
 WHERE T.NUMERO_TIMBRADO = :NUMERO
   AND (T.CODIGO_FORNECEDOR = :FORNECEDOR
     OR T.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM ZELTA_MAT.FORNECEDOR F, ZELTA_FIN.CLIENTE C
                                 WHERE F.ID_ENTIDADE = C.ID_ENTIDADE AND C.CODIGO_CLIENTE = :CLIENTE))
 ORDER BY T.DATA_VALIDADE, T.ID_CONTROLE_TIMBRADO)";

} // namespace

// The codes are compared as exact text, so callers trim first. An empty code is no transport
// model: a note without a previous model therefore has no carriage data to clear.
bool TF_Nota_Entrada_Detalhe::ModeloTransporte(const QString& modelo) {
    return modelo == QLatin1String("57") || modelo == QLatin1String("63") || modelo == QLatin1String("67");
}

void TF_Nota_Entrada_Detalhe::MontaModelo() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    // The model's edit takes its search button and description beside it.
    auto* grade = static_cast<QGridLayout*>(PnlDados->layout());
    // The cell and span are read while the edit still sits in the grid, because a removed widget
    // has no position there. The new frame then takes exactly that place, with the edit as its
    // first child.
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    grade->getItemPosition(grade->indexOf(DBEdtModeloDocumento), &linha, &coluna, &linhas, &colunas);
    auto* modelo = new QFrame(PnlDados);
    modelo->setObjectName(QStringLiteral("PnlModeloDocumento"));
    auto* caixa = new QHBoxLayout(modelo);
    caixa->setContentsMargins(0, 0, 0, 0);
    grade->removeWidget(DBEdtModeloDocumento);
    DBEdtModeloDocumento->setParent(modelo);
    B_ModeloDocumento = new ui::SpeedButton(QStringLiteral("B_ModeloDocumento"), QStringLiteral("..."), modelo,
                                            QStringLiteral("Pesquisa o modelo do documento (F3)"));
    TxtModeloDocumento = textoDe(modelo, "TxtModeloDocumento", fonte, "DESCRICAO_MODELO_DOCUMENTO");
    caixa->addWidget(DBEdtModeloDocumento);
    caixa->addWidget(B_ModeloDocumento);
    caixa->addWidget(TxtModeloDocumento, 1);
    grade->addWidget(modelo, linha, coluna, linhas, colunas);
    ui::bindClick(B_ModeloDocumento, this, &TF_Nota_Entrada_Detalhe::B_ModeloDocumentoClick);
    ui::bindExit(DBEdtModeloDocumento, this, &TF_Nota_Entrada_Detalhe::DBEdtModeloDocumentoExit);
    // Qt's value for F3 is translated to 114, the number DBEdtModeloDocumentoKeyDown tests; other
    // keys pass through unchanged.
    ui::bindKeyDown(DBEdtModeloDocumento, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        DBEdtModeloDocumentoKeyDown(tecla == Qt::Key_F3 ? 114 : tecla);
    });
    ui::bindExit(DBEdit3, this, &TF_Nota_Entrada_Detalhe::DBEdit3Exit);

    // Energy bills: connection type and voltage group.
    tbsEnergia = PageControl2->addPage(QStringLiteral("tbsEnergia"), QStringLiteral("Energia"));
    // Only the controls are built here. ExibeAbaEnergia calls carrega and shows the tab once the
    // model turns out to be an energy one.
    energia_ = std::make_unique<DadosEnergiaNota>(tbsEnergia, fonte, DataBaseName());
    tbsEnergia->setTabVisible(false);

    // The supplier's stamp, for companies that print one.
    PnlControleTimbrado = new QFrame(PnlDados);
    PnlControleTimbrado->setObjectName(QStringLiteral("PnlControleTimbrado"));
    auto* timbrado = new QHBoxLayout(PnlControleTimbrado);
    timbrado->setContentsMargins(0, 0, 0, 0);
    DBETimbrado = editDe(PnlControleTimbrado, "DBETimbrado", fonte, "NUMERO_TIMBRADO");
    DBText17 = textoDe(PnlControleTimbrado, "DBText17", fonte, "DATA_VALIDADE");
    DBComboBox1 = new ui::DBComboBox(QStringLiteral("DBComboBox1"), PnlControleTimbrado);
    DBComboBox1->addItems({QStringLiteral("CONTADO"), QStringLiteral("CREDITO")});
    DBComboBox1->setDataSource(fonte);
    DBComboBox1->setDataField(QStringLiteral("FORMA_PAGAMENTO"));
    timbrado->addWidget(new QLabel(QStringLiteral("Nº Timbrado"), PnlControleTimbrado));
    timbrado->addWidget(DBETimbrado);
    timbrado->addWidget(new QLabel(QStringLiteral("Validade"), PnlControleTimbrado));
    timbrado->addWidget(DBText17);
    timbrado->addWidget(new QLabel(QStringLiteral("Forma Pagamento"), PnlControleTimbrado));
    timbrado->addWidget(DBComboBox1);
    timbrado->addStretch(1);
    // rowCount() places the panel in a new row below the existing ones, across four columns. It
    // starts hidden, with its fields already bound.
    grade->addWidget(PnlControleTimbrado, grade->rowCount(), 0, 1, 4);
    PnlControleTimbrado->hide();
    ui::bindExit(DBETimbrado, this, &TF_Nota_Entrada_Detalhe::DBETimbradoExit);
}

void TF_Nota_Entrada_Detalhe::DBEdtModeloDocumentoKeyDown(int key) {
    // The model's search opens on F3 even while its button is disabled.
    if (key == 114) ui::performClick(B_ModeloDocumento);
}

void TF_Nota_Entrada_Detalhe::B_ModeloDocumentoClick(QObject*) {
    DBEdtModeloDocumento->setFocus();
    const QVariant escolhido = pesquisa(kSqlPesquisaModelo, 1, true);
    // An abandoned search returns before the header is put in edit, so merely looking through the
    // models changes nothing.
    if (escolhido.isNull()) return;
    db::Query& n = Cabecalho();
    if (!editando(n)) n.edit();
    campo("CODIGO_MODELO_DOCUMENTO").setAsString(escolhido.toString());
    // Writing the field does not make the edit lose focus, so the exit handler is called by hand
    // to resolve the description and refresh the tabs.
    DBEdtModeloDocumentoExit(B_ModeloDocumento);
}

// An empty code clears the description and the id; an unknown one does the same, warns and aborts;
// a known one updates the tabs and the carriage fields. Going from 57 to 55 with NFeEstorno other
// than 1 hides the transport tab and empties the three carriage fields.
void TF_Nota_Entrada_Detalhe::DBEdtModeloDocumentoExit(QObject*) {
    if (!editando(Cabecalho())) return;
    const QString codigo = campo("CODIGO_MODELO_DOCUMENTO").asString().trimmed();
    if (!codigo.isEmpty()) {
        db::Query m(DataBaseName());
        m.open(QStringLiteral("SELECT /*PRG #1754*/ DESCRICAO, ID_MODELO_DOCUMENTO_EFD "
                              "FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = :CODIGO"),
               {{QStringLiteral("CODIGO"), codigo}});
        // The description and id are cleared before the abort, so they cannot go on describing the
        // former model beside the rejected code. The abort also leaves the old model unmoved, so
        // the next valid code is still compared with the last accepted one.
        if (m.isEmpty()) {
            muda("DESCRICAO_MODELO_DOCUMENTO", QVariant());
            muda("ID_MODELO_DOCUMENTO_EFD", QVariant());
            ui::Dialogs::messageDlg(QStringLiteral("Modelo do Documento inválido ou não cadastrado!"), ui::mtWarning,
                                    ui::mbOK);
            PageControl1->setActivePage(TabSheetDados);
            if (DBEdtModeloDocumento->isEnabled()) DBEdtModeloDocumento->setFocus();
            throw Abort();
        }
        muda("DESCRICAO_MODELO_DOCUMENTO", m.fieldByName("DESCRICAO").value());
        muda("ID_MODELO_DOCUMENTO_EFD", m.fieldByName("ID_MODELO_DOCUMENTO_EFD").value());
        ExibeAbaEnergia();
        const QString anterior = v_codigo_modelo_documento_old.toString().trimmed();
        // Leaving the edit with the same code skips this block, which keeps the carriage fields
        // and the tabs as the clerk left them.
        if (codigo != anterior) {
            // With NFeEstorno at 1 a model such as 55 takes the other branch: the transport tab is
            // shown if it was hidden, and the carriage fields are kept.
            if (!ModeloTransporte(codigo) && NFeEstorno != 1) {
                tbsTransporte->setTabVisible(false);
                // Leaving a transport document: its carriage no longer applies.
                if (ModeloTransporte(anterior))
                    for (const char* c : {"TIPO_FRETE", "CODIGO_MODALIDADE_TRANSPORTE", "DESCRICAO_MODALIDADE_TRANSP"})
                        muda(c, QVariant());
            } else if (!tbsTransporte->tabVisible()) {
                tbsTransporte->setTabVisible(true);
                // The category's modalities see the model as changed: the old model moves only below.
                AplicaModalidadesCategoria();
            }
            exibePageControlInferior();
        }
        AtualizaTransportadoraEmitente();
        // An empty code does not reach this line. If 57 is erased and 55 typed later, the
        // comparison is still with 57, so the carriage fields are cleared then.
        v_codigo_modelo_documento_old = codigo;
    } else {
        muda("DESCRICAO_MODELO_DOCUMENTO", QVariant());
        muda("ID_MODELO_DOCUMENTO_EFD", QVariant());
    }
    // The access key is checked again for the new model.
    ExibeChaveAcesso();
    ReiniciaConsultaChaveAcesso();
    // isVisibleTo asks whether the panel would show if Panel19 did, so the check also runs while
    // Panel19 itself is off screen. The remembered key and the error flag are reset before the
    // key's exit handler is called.
    if (PnConsultaChaveAcesso->isVisibleTo(Panel19) && !campo("CHAVE_ACESSO_NFE").asString().trimmed().isEmpty()) {
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = QStringLiteral("N");
        DBEdit_ChaveAcessoNFeExit(DBEdtModeloDocumento);
    }
    // This comes after the key's check, so an error flag raised there survives only for model 55;
    // an empty code resets it too.
    if (codigo != QLatin1String("55")) ErroChaveAcessoSefaz = QStringLiteral("N");
}

// The tab follows the model in any state of the header, but the two fields are touched only while
// it is being edited. Browsing a note therefore never fills in defaults.
void TF_Nota_Entrada_Detalhe::ExibeAbaEnergia() {
    const QString modelo = campo("CODIGO_MODELO_DOCUMENTO").asString().trimmed();
    const bool energia = modelo == QLatin1String("06") || modelo == QLatin1String("28") ||
                         modelo == QLatin1String("29") || modelo == QLatin1String("66");
    const char* const campos[] = {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"};
    if (energia) energia_->carrega();
    tbsEnergia->setTabVisible(energia);
    if (!editando(Cabecalho())) return;
    if (!energia) {
        // An empty connection type or voltage group already reads as none: only a set one is zeroed.
        for (const char* c : campos)
            if (!campo(c).isNull()) muda(c, 0);
        return;
    }
    db::Query padrao(DataBaseName());
    padrao.open(QStringLiteral("SELECT /*PRG #1754*/ CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO "
                               "FROM ZELTA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()}});
    if (padrao.isEmpty()) return;
    for (const char* c : campos) {
        const db::Field& f = campo(c);
        const db::Field& p = padrao.fieldByName(QString::fromLatin1(c));
        // A company default fills only a field that is empty or zero, and only when the default is
        // positive. With a default of 3, a 0 becomes 3 and a 2 stays 2; a default of 0 changes
        // nothing.
        if ((f.isNull() || f.asInteger() == 0) && p.asInteger() > 0) muda(c, p.value());
    }
}

// Rewrites the series in the model's number format: with a format of 000, a typed 1 becomes 001.
// LTRIM drops the blank TO_CHAR reserves for the sign. A model without a format, or an empty
// series, is left alone.
void TF_Nota_Entrada_Detalhe::DBEdit3Exit(QObject*) {
    if (!editando(Cabecalho())) return;
    AbreEspecieSerie();
    if (Q_EspecieSerie.isEmpty() || Q_EspecieSerie.fieldByName("FORMATO_SERIE").isNull()) return;
    const QString serie = DBEdit3->text().trimmed();
    if (serie.isEmpty()) return;
    // A series that is not a number fails in the database, and the error is reported as such.
    const QVariant formatada = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1754*/ LTRIM(TO_CHAR(TO_NUMBER(:SERIE), M.FORMATO_SERIE)) "
                       "FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD M WHERE M.CODIGO = :CODIGO"),
        {{QStringLiteral("SERIE"), serie}, {QStringLiteral("CODIGO"), campo("CODIGO_MODELO_DOCUMENTO").value()}},
        QVariant(), DataBaseName());
    // Null is also the default passed to scalar for a code without a row; the series then stays as
    // typed.
    if (formatada.isNull()) return;
    campo("SERIE").setAsString(formatada.toString());
    DBEdit3->setText(formatada.toString());
}

// An empty number unlinks the stamp. Otherwise the party is the supplier, or the customer when the
// note has no supplier.
void TF_Nota_Entrada_Detalhe::DBETimbradoExit(QObject*) {
    if (!editando(Cabecalho())) return;
    const QString numero = campo("NUMERO_TIMBRADO").asString().trimmed();
    if (numero.isEmpty()) {
        muda("ID_CONTROLE_TIMBRADO", QVariant());
        muda("DATA_VALIDADE", QVariant());
        return;
    }
    const db::Field& fornecedor = campo("CODIGO_FORNECEDOR");
    const QVariant parte = fornecedor.isNull() ? campo("CODIGO_CLIENTE").value() : fornecedor.value();
    // For a foreign party the number is accepted as typed, without a lookup, and the stamp's id
    // and validity are not written.
    if (db::Query::scalar(QString::fromUtf8(kSqlParteEstrangeira), {{QStringLiteral("CODIGO"), parte}}, 0, DataBaseName()).toInt() > 0)
        return;
    db::Query t(DataBaseName());
    t.open(QString::fromUtf8(kSqlTimbrado), {{QStringLiteral("NUMERO"), numero},
                                             {QStringLiteral("FORNECEDOR"), fornecedor.value()},
                                             {QStringLiteral("CLIENTE"), campo("CODIGO_CLIENTE").value()}});
    if (t.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"),
                                ui::mtError, ui::mbOK);
        // The abort comes before either field is written, so an unknown number never brings an id
        // or a validity with it.
        throw Abort();
    }
    // Several rows may carry the same number; the query's order puts the earliest validity on the
    // current row. Of two stamps valid until March and June, the March one is linked.
    muda("ID_CONTROLE_TIMBRADO", t.fieldByName("ID_CONTROLE_TIMBRADO").value());
    muda("DATA_VALIDADE", t.fieldByName("DATA_VALIDADE").value());
}

} // namespace zelta
