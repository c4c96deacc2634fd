/*
 * Edits one toll voucher in place: the six controls are bound to the load form's
 * DS_CteValePedagio, so what is typed goes into the row that form holds, and nothing here posts
 * it. The constructor writes the SQL of the two code lists and builds and binds the controls, but
 * opens no query. FormShow then runs both lists, refills the combos from them and hands over to
 * the base class.
 */
#include "shipping/U_Faturamento_Detalhe_RomaneioValePedagio.h"

#include "frame/U_ZELTA.h"
#include "platform/ui/DataControls.h"
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"

#include <QFormLayout>

namespace zelta {

TF_Faturamento_Detalhe_RomaneioValePedagio::TF_Faturamento_Detalhe_RomaneioValePedagio(TF_Faturamento_Detalhe_Romaneio* romaneio)
    : TF_DetailGrid5(romaneio), Q_TipoValePedagio(DataBaseName(), QStringLiteral("Q_TipoValePedagio")),
      Q_CombinacaoVeicular(DataBaseName(), QStringLiteral("Q_CombinacaoVeicular")),
      DS_TipoValePedagio(QStringLiteral("DS_TipoValePedagio"), &Q_TipoValePedagio),
      DS_CombinacaoVeicular(QStringLiteral("DS_CombinacaoVeicular"), &Q_CombinacaoVeicular) {
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_RomaneioValePedagio"));
    setCaption(QStringLiteral("Detalhes CT-e Vale Pedagio"));
    // Both lists join code and text into DESCRICAO, so code 1 reads as "1 - text" in the combo,
    // while CODIGO is the key stored in the voucher.
    Q_TipoValePedagio.sql().setText(QStringLiteral(
        "SELECT CODIGO, CODIGO || ' - ' || DESCRICAO DESCRICAO FROM ZELTA_FIS.V_TIPO_VALE_PEDAGIO ORDER BY CODIGO"));
    Q_CombinacaoVeicular.sql().setText(QStringLiteral(
        "SELECT CODIGO, CODIGO || ' - ' || DESCRICAO DESCRICAO FROM ZELTA_FIS.V_COMBINACAO_VEICULAR ORDER BY CODIGO"));

    // This points into the load form, so that form has to outlive the dialog.
    db::DataSource* ds = &romaneio->DS_CteValePedagio;
    auto* painel = new QWidget(this);
    auto* form = new QFormLayout(painel);
    const auto edicao = [&](const char* nome, const char* campo, const char* rotulo, int tamanho) {
        auto* e = new ui::DBEdit(QString::fromLatin1(nome), painel);
        e->setDataSource(ds);
        e->setDataField(QString::fromLatin1(campo));
        e->setMaxLength(tamanho);
        // The voucher's texts are kept in upper case, as they are typed.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            // setText moves the cursor to the end, so its position is put back for typing in
            // mid-text. It does not emit textEdited, so the handler does not call itself.
            const QString maiusculo = t.toUpper();
            if (maiusculo == t) return;
            const int cursor = e->cursorPosition();
            e->setText(maiusculo);
            e->setCursorPosition(cursor);
        });
        form->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    const auto lista = [&](const char* nome, const char* campo, const char* rotulo, db::DataSource* fonte) {
        auto* c = new ui::DBLookupComboBox(QString::fromLatin1(nome), painel);
        c->keyField = QStringLiteral("CODIGO");
        c->listField = QStringLiteral("DESCRICAO");
        c->setListSource(fonte);
        c->setDataSource(ds);
        c->setDataField(QString::fromLatin1(campo));
        form->addRow(QString::fromUtf8(rotulo), c);
        return c;
    };
    edtFornecedorCNPJ = edicao("edtFornecedorCNPJ", "FORNECEDOR_CNPJ", "CNPJ Fornecedor", 14);
    edtNumComprovante = edicao("edtNumComprovante", "NUM_COMPROVANTE", "Número Comprovante", 20);
    edtResponsavelCNPJ = edicao("edtResponsavelCNPJ", "RESPONSAVEL_CNPJ", "CNPJ Responsável pelo Pagamento", 14);
    edtValor = edicao("edtValor", "VALOR", "Valor Vale Pedágio", 18);
    cbTipo = lista("cbTipo", "TIPO", "Tipo", &DS_TipoValePedagio);
    cbCombinacaoVeicular = lista("cbCombinacaoVeicular", "COMBINACAO_VEICULAR", "Combinação Veicular", &DS_CombinacaoVeicular);
    ClientLayout()->addWidget(painel);
    ClientLayout()->addStretch(1);
    resize(480, 260);
    // Comes last, so whatever it triggers finds the controls built and bound.
    fireCreate();
}

void TF_Faturamento_Detalhe_RomaneioValePedagio::FormShow(QObject* sender) {
    // Closing first makes a second showing run the query again and pick up changed codes.
    for (db::Query* q : {&Q_TipoValePedagio, &Q_CombinacaoVeicular}) {
        q->close();
        q->open();
    }
    // The combos read from the queries, so they reload after both are open.
    cbTipo->reloadList();
    cbCombinacaoVeicular->reloadList();
    FirstTabField = edtFornecedorCNPJ;
    TF_DetailGrid5::FormShow(sender);
}

} // namespace zelta
