// Taxes tab of the incoming note: the CFOP field, the checks of an other-tax
// row and the retained taxes that must be configured before payable titles.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal5.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/RateioNotaEntrada.h"
#include "incoming/detail/RegrasFinanceirasNota.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// Decodes the UTF-8 literals, which the accented messages of this file need. The search for "Fora
// do Estado" in a refusal text compares strings decoded the same way.
QString S(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

// Gives 0 both when the country is null, through NVL, and when the configuration table has no row,
// through the default.
int TF_Nota_Entrada_Detalhe_Novo::PaisEmpresaConfig() {
    return db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(CODIGO_PAIS_EMPRESA, 0) FROM ZELTA.CONFIG_ZELTA"), {}, 0).toInt();
}

// Checks the CFOP when the field is left: it must exist and suit the states, the kind of note and
// the country. On a refusal the method stops if the field can take the focus back; otherwise it
// goes on and still loads the tax grid. A blank field only disables the button.
void TF_Nota_Entrada_Detalhe_Novo::Edit1Exit(QObject*) {
    const QString texto = Edit1->currentText().trimmed();
    b_gera_tributacao->setEnabled(!texto.isEmpty() && texto != QLatin1String("0"));
    if (texto.isEmpty()) return;
    db::Query natureza(DataBaseName());
    // The code is bound as a number. Text that is not a number converts to 0 and is therefore
    // looked up as code 0.
    natureza.open(S("SELECT /*PRG #1754*/ TIPO_NATUREZA, NOME   FROM ZELTA_MAT.NATUREZA_OPERACAO"
                    " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO"),
                  {{S("CODIGO_NATUREZA_OPERACAO"), texto.toDouble()}});
    // Records the divergence even when the field cannot take focus. The result says whether focus
    // was given back, and with it whether the caller should stop.
    const auto foca = [this] {
        encontrouDivergencia = true;
        if (!Edit1->isVisible() || !Edit1->isEnabled()) return false;
        Edit1->setFocus();
        return true;
    };
    if (natureza.isEmpty()) {
        ui::Dialogs::messageDlg(S("CFOP inexistente !"), ui::mtError, ui::mbOK);
        if (foca()) return;
    } else {
        const db::Query& n = nota();
        // An empty reason means the CFOP is accepted; anything else is the message to show.
        const QString motivo = RecusaCfop(n.fieldByName(S("UF_EMPRESA")).asString(), n.fieldByName(S("UF_CLIENTE_FORNECEDOR")).asString(),
                                          natureza.fieldByName(S("TIPO_NATUREZA")).asString(),
                                          n.fieldByName(S("EH_FRETE")).asInteger() != 0, PaisEmpresaConfig());
        if (!motivo.isEmpty()) {
            ui::Dialogs::messageDlg(motivo, ui::mtError, ui::mbOK);
            // The tab is chosen by the wording of the refusal, so a change to that phrase where
            // the reason is built must be made here too. The page is switched before the focus is
            // set, as a field on a hidden page would not count as visible.
            if (motivo.contains(S("Fora do Estado")) && tbsImpostos->tabVisible()) PageControl1->setActivePage(tbsImpostos);
            if (foca()) return;
        }
        // The name of the code when there is one; the description otherwise.
        const QString nome = natureza.fieldByName(S("NOME")).asString();
        Label32->setText(!nome.isEmpty() ? nome : Label32->text());
    }
    abreGridTributacao();
}

void TF_Nota_Entrada_Detalhe_Novo::ValidaOutraTributacao(OutraTributacao& linha) {
    const db::Query& n = nota();
    // A note without a country of its own is checked against the company's country.
    const int pais = n.fieldByName(S("CODIGO_PAIS")).isNull() ? PaisEmpresaConfig() : n.fieldByName(S("CODIGO_PAIS")).asInteger();
    // The namespace is needed: inside this method the bare name finds the member itself and hides
    // the free function.
    detalhe_entrada::ValidaOutraTributacao(linha, n, pais, DataBaseName());
}

// After an other-tax row is posted, decides whether the entry date may still be changed and has
// the database rebuild the item taxes.
void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterPost() {
    const db::Query& n = nota();
    const QVariant custo = LeConfiguracao(S("DATA_SISTEMA_CUSTO_NE"));
    const QDate entrada = n.fieldByName(S("DATA_ENTRADA")).asDateTime().date();
    // The date is locked only when the costing date is later than the entry date. Entry on the
    // 10th with costing on the 11th locks it; costing on the 10th does not. If either date is
    // absent it stays open.
    const bool trava = !custo.isNull() && entrada.isValid() && custo.toDate() > entrada;
    DBDateEdit1->setEnabled(!trava);
    db::Query gera(DataBaseName());
    // The block commits by itself, so what the procedure did cannot be rolled back afterwards, nor
    // can earlier uncommitted work of the same session.
    gera.sql().setText(S("BEGIN\n zelta_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota);\n  COMMIT; \nEND;"));
    gera.paramByName(S("sequencial_nota")).setValue(n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value());
    gera.execSql();
}

bool TF_Nota_Entrada_Detalhe_Novo::Valida_GeracaoTitPagar_ImpostosRetidos(double chave) {
    return detalhe_entrada::ValidaImpostosRetidosTitulos(chave, DataBaseName());
}

// Offers the CFOPs that fit the note and treats the chosen one as if it had been typed. The search
// dialog is not created here, so without it the button does nothing.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton1Click(QObject*) {
    if (!F_PesquisaGlobal5) return;
    if (Edit1->isVisible() && Edit1->isEnabled()) Edit1->setFocus();
    const db::Query& n = nota();
    const QString ufEmpresa = n.fieldByName(S("UF_EMPRESA")).asString();
    const QString ufParceiro = n.fieldByName(S("UF_CLIENTE_FORNECEDOR")).asString();
    // The natures that suit where the partner is (any on a freight note).
    const QString tipo =
        detalhe_entrada::TipoNaturezaPesquisa(ufEmpresa, ufParceiro, n.fieldByName(S("EH_FRETE")).asInteger() == 1);
    const QString sql = detalhe_entrada::SqlPesquisaNatureza(tipo);
    // An empty type means no restriction, and then no value is bound; the list has to match the
    // parameters of the SQL text.
    const QList<std::pair<QString, QVariant>> binds =
        tipo.isEmpty() ? QList<std::pair<QString, QVariant>>{}
                       : QList<std::pair<QString, QVariant>>{{S("TIPO_NATUREZA"), tipo}};
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, binds, 2, 1, 3, pgWordSearch, S("Descrição"));
    if (escolhido.isNull()) return;
    Edit1->setEditText(escolhido.toString());
    // Setting the text from code does not leave the field, so its exit check is called directly to
    // validate the code and load the grid.
    Edit1Exit(SpeedButton1);
}

// Copies the CFOP of the clicked row to the field and its name to the label. The exit check is not
// run, so the click neither validates the code nor reloads the grid being clicked.
void TF_Nota_Entrada_Detalhe_Novo::view_TributacaoCellClick(QObject*) {
    db::Query& t = Q_Grid_Tributacao;
    if (!t.active() || t.isEmpty()) return;
    const QVariant natureza = t.fieldByName(S("CODIGO_NATUREZA_OPERACAO")).value();
    if (natureza.isNull() || natureza.toString().trimmed().isEmpty()) return;
    // Both sides are compared as numbers, so a row with 1102 and a field with " 1102 " count as
    // equal and no lookup is made.
    if (natureza.toInt() == Edit1->currentText().trimmed().toInt()) return;
    // The row's CFOP becomes the tab's, with its name.
    Edit1->setEditText(natureza.toString());
    Label32->setText(
        BuscaValor(S("ZELTA_MAT.Natureza_Operacao"), S("Nome"), S("Codigo_Natureza_Operacao"), QString(), natureza)
            .toString());
}

} // namespace zelta
