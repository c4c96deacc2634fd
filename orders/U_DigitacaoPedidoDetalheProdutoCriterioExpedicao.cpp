#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace zelta {

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
    TF_DigitacaoPedidoDetalheProduto* item)
    : TF_DetailGrid5(item), item_(item) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalheProdutoCriterioExpedicao"));
    setCaption(QStringLiteral("Detalhes Critério Expedição"));
    db::DataSource* ds = &item->DS_CriterioExpedicao;
    const auto linha = [&](const char* nome) {
        auto* p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(nome));
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        ClientLayout()->addWidget(p);
        return l;
    };
    const auto data = [&](const char* nome, const char* campo) {
        auto* e = new ui::DBDateEdit(QString::fromLatin1(nome), this);
        e->setDataSource(ds);
        e->setDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(120);
        return e;
    };
    const auto edicao = [&](const char* nome, const char* campo) {
        auto* e = new ui::DBEdit(QString::fromLatin1(nome), this);
        e->setDataSource(ds);
        e->setDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(160);
        return e;
    };
    QHBoxLayout* d = linha("pnlData");
    pnlData = d->parentWidget();
    d->addWidget(new QLabel(QStringLiteral("Data Inicial"), pnlData));
    edtDataInicial = data("edtDataInicial", "DATA_INICIAL");
    d->addWidget(edtDataInicial);
    d->addWidget(new QLabel(QStringLiteral("Data Final"), pnlData));
    edtDataFinal = data("edtDataFinal", "DATA_FINAL");
    d->addWidget(edtDataFinal);
    d->addStretch(1);
    QHBoxLayout* n = linha("pnlNumeroLote");
    pnlNumeroLote = n->parentWidget();
    n->addWidget(new QLabel(QStringLiteral("Número Lote"), pnlNumeroLote));
    edtNumeroLote = edicao("edtNumeroLote", "NUMERO_LOTE");
    n->addWidget(edtNumeroLote);
    n->addStretch(1);
    QHBoxLayout* q = linha("pnlQuantidade");
    q->addWidget(new QLabel(QStringLiteral("Quantidade"), q->parentWidget()));
    edtQuantidade = edicao("edtQuantidade", "QUANTIDADE");
    q->addWidget(edtQuantidade);
    q->addStretch(1);
    ClientLayout()->addStretch(1);
    resize(440, 200);
    fireCreate();
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow(QObject* sender) {
    item_->criterio = 1;
    // A date criterion follows the FIFO/FEFO choice of the item window; a batch is always offered.
    pnlData->setVisible(item_->rbDataProducao->isChecked() || item_->rbDataValidade->isChecked());
    pnlNumeroLote->setVisible(true);
    if (MainTable && MainTable->state() == db::State::Insert && pnlData->isVisibleTo(this)) {
        const QDateTime hoje(QDate::currentDate(), QTime());
        MainTable->fieldByName("DATA_INICIAL").setValue(hoje);
        MainTable->fieldByName("DATA_FINAL").setValue(hoje);
    }
    FirstTabField = pnlData->isVisibleTo(this) ? static_cast<QWidget*>(edtDataInicial)
                                               : static_cast<QWidget*>(edtNumeroLote);
    TF_DetailGrid5::FormShow(sender);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::recusa(const QString& texto, QWidget* campo) {
    ui::Dialogs::messageDlg(texto, ui::mtInformation, ui::mbOK);
    if (campo->isVisible() && campo->isEnabled()) campo->setFocus();
    throw Abort();
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick(QObject* sender) {
    ExecutaOnExit();
    if (pnlData->isVisibleTo(this)) {
        const QDate inicial = edtDataInicial->date();
        const QDate final_ = edtDataFinal->date();
        if (!inicial.isValid()) recusa(QStringLiteral("Data Inicial Deve Ser Preenchida."), edtDataInicial);
        if (!final_.isValid()) recusa(QStringLiteral("Data Final Deve Ser Preenchida."), edtDataFinal);
        if (final_ < inicial) recusa(QStringLiteral("Data Inicial Deve Ser Menor Que a Data Final"), edtDataInicial);
    } else if (pnlNumeroLote->isVisibleTo(this) && edtNumeroLote->text().trimmed().isEmpty()) {
        recusa(QStringLiteral("Número do Lote dev ser Preenchido."), edtNumeroLote);
    }
    TF_DetailGrid5::B_GravaClick(sender);
}

} // namespace zelta
