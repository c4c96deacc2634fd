#include "incoming/item/U_MsgRegraNaoLocalizada.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {
namespace {

QLineEdit* campo(QWidget* pai, const char* nome, int largura = 0) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setEnabled(false);
    if (largura > 0) e->setFixedWidth(largura);
    return e;
}

QWidget* par(QWidget* pai, QLineEdit* a, QLineEdit* b) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(a);
    l->addWidget(b, 1);
    return w;
}

} // namespace

TF_MsgRegraNaoLocalizada::TF_MsgRegraNaoLocalizada(db::DataSet* item, db::DataSet* nota, QWidget* owner)
    : ui::Form(owner), item_(item), nota_(nota) {
    setObjectName(QStringLiteral("MsgRegraNaoLocalizada"));
    setCaption(QStringLiteral("ATENÇÃO"));
    setCentered(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);

    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(
        QStringLiteral("Não foram localizadas todas as Regras de Impostos necessárias para realizar a entrada desse produto."),
        this);
    cabecalho->setObjectName(QStringLiteral("lblMensagem"));
    cabecalho->setWordWrap(true);
    cabecalho->setAutoFillBackground(true);
    QPalette branco = cabecalho->palette();
    branco.setColor(QPalette::Window, Qt::white);
    cabecalho->setPalette(branco);
    cabecalho->setMargin(10);
    raiz->addWidget(cabecalho);

    gbItem = new QGroupBox(QStringLiteral(" Ítem da Nota Entrada "), this);
    auto* fi = new QFormLayout(gbItem);
    edtProduto = campo(gbItem, "edtProduto", 70);
    edtNomeProduto = campo(gbItem, "edtNomeProduto");
    edtCategoria = campo(gbItem, "edtCategoria", 70);
    edtNomeCategoria = campo(gbItem, "edtNomeCategoria");
    edtDataEntrada = campo(gbItem, "edtDataEntrada", 90);
    fi->addRow(QStringLiteral("Produto"), par(gbItem, edtProduto, edtNomeProduto));
    fi->addRow(QStringLiteral("Categoria"), par(gbItem, edtCategoria, edtNomeCategoria));
    fi->addRow(QStringLiteral("Data Entrada"), edtDataEntrada);
    raiz->addWidget(gbItem);

    gbICMS = new QGroupBox(QStringLiteral(" Regra de ICMS não localizada "), this);
    gbICMS->setObjectName(QStringLiteral("gbICMS"));
    auto* fc = new QFormLayout(gbICMS);
    edtUfOrigem = campo(gbICMS, "edtUfOrigem", 40);
    edtUfDestino = campo(gbICMS, "edtUfDestino", 40);
    DBEdit6 = campo(gbICMS, "DBEdit6");
    DBEdit7 = campo(gbICMS, "DBEdit7");
    edtNcmICMS = campo(gbICMS, "edtNcmICMS", 100);
    fc->addRow(QStringLiteral("UF Origem"), edtUfOrigem);
    fc->addRow(QStringLiteral("UF Destino"), edtUfDestino);
    fc->addRow(QStringLiteral("Natureza"), DBEdit6);
    fc->addRow(QStringLiteral("Enquadramento"), DBEdit7);
    fc->addRow(QStringLiteral("NCM"), edtNcmICMS);
    raiz->addWidget(gbICMS);

    gbIPI = new QGroupBox(QStringLiteral(" Regra de IPI não localizada "), this);
    gbIPI->setObjectName(QStringLiteral("gbIPI"));
    auto* fp = new QFormLayout(gbIPI);
    edtFornecedorIPI = campo(gbIPI, "edtFornecedorIPI", 70);
    edtRazaoIPI = campo(gbIPI, "edtRazaoIPI");
    edtNcmIPI = campo(gbIPI, "edtNcmIPI", 100);
    fp->addRow(QStringLiteral("Fornecedor"), par(gbIPI, edtFornecedorIPI, edtRazaoIPI));
    fp->addRow(QStringLiteral("NCM"), edtNcmIPI);
    raiz->addWidget(gbIPI);

    gbPISCOFINS = new QGroupBox(QStringLiteral(" Regra de PIS/COFINS não localizada "), this);
    gbPISCOFINS->setObjectName(QStringLiteral("gbPISCOFINS"));
    auto* fs = new QFormLayout(gbPISCOFINS);
    edtFornecedorPIS = campo(gbPISCOFINS, "edtFornecedorPIS", 70);
    edtRazaoPIS = campo(gbPISCOFINS, "edtRazaoPIS");
    edtNcmPIS = campo(gbPISCOFINS, "edtNcmPIS", 100);
    DBEdit15 = campo(gbPISCOFINS, "DBEdit15");
    fs->addRow(QStringLiteral("Fornecedor"), par(gbPISCOFINS, edtFornecedorPIS, edtRazaoPIS));
    fs->addRow(QStringLiteral("NCM"), edtNcmPIS);
    fs->addRow(QStringLiteral("Enquadramento"), DBEdit15);
    raiz->addWidget(gbPISCOFINS);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    cxButton1 = new QPushButton(QStringLiteral("OK"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    rodape->addWidget(cxButton1);
    raiz->addLayout(rodape);
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    setFixedWidth(520);
    fireCreate();
}

QString TF_MsgRegraNaoLocalizada::TextoNatureza(const QVariant& natureza) {
    if (natureza.isNull()) return {};
    switch (natureza.toInt()) {
    case 1: return QStringLiteral("Distribuidor");
    case 2: return QStringLiteral("Fabricante");
    case 3: return QStringLiteral("Operador Logístico");
    case 4: return QStringLiteral("Importador");
    default: return {};
    }
}

QString TF_MsgRegraNaoLocalizada::TextoEnquadramento(const QVariant& enquadramento) {
    if (enquadramento.isNull()) return {};
    switch (enquadramento.toInt()) {
    case 1: return QStringLiteral("Consumidor");
    case 2: return QStringLiteral("Simples Nacional");
    default: return {};
    }
}

QString TF_MsgRegraNaoLocalizada::texto(db::DataSet* origem, const char* nome) const {
    if (!origem || !origem->active()) return {};
    db::Field* f = origem->findField(QString::fromLatin1(nome));
    return f ? f->asString() : QString();
}

void TF_MsgRegraNaoLocalizada::preenche() {
    edtProduto->setText(texto(item_, "CODIGO_MATERIAL"));
    edtNomeProduto->setText(texto(item_, "NOME_MATERIAL"));
    edtCategoria->setText(texto(nota_, "SEQUENCIAL_CATEGORIA_ENTRADA"));
    edtNomeCategoria->setText(texto(nota_, "NOME_CATEGORIA"));
    QString data;
    if (nota_ && nota_->active())
        if (db::Field* f = nota_->findField(QStringLiteral("DATA_ENTRADA")); f && !f->isNull())
            data = f->value().toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    edtDataEntrada->setText(data);
    edtUfOrigem->setText(texto(nota_, "UF_CLIENTE_FORNECEDOR"));
    edtUfDestino->setText(texto(nota_, "UF_EMPRESA"));
    const auto valor = [&](const char* nome) -> QVariant {
        if (!nota_ || !nota_->active()) return {};
        db::Field* f = nota_->findField(QString::fromLatin1(nome));
        return f ? f->value() : QVariant();
    };
    DBEdit6->setText(TextoNatureza(valor("NATUREZA_ESTABELECIMENTO")));
    const QString enquadramento = TextoEnquadramento(valor("ENQUADRAMENTO"));
    DBEdit7->setText(enquadramento);
    DBEdit15->setText(enquadramento);
    const QString ncm = texto(item_, "CODIGO_NCM");
    for (QLineEdit* e : {edtNcmICMS, edtNcmIPI, edtNcmPIS}) e->setText(ncm);
    for (QLineEdit* e : {edtFornecedorIPI, edtFornecedorPIS}) e->setText(texto(nota_, "CODIGO_FORNECEDOR"));
    for (QLineEdit* e : {edtRazaoIPI, edtRazaoPIS}) e->setText(texto(nota_, "RAZAO_SOCIAL_FORNECEDOR"));
}

void TF_MsgRegraNaoLocalizada::ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS) {
    gbICMS->setVisible(FaltaICMS);
    gbIPI->setVisible(FaltaIPI);
    gbPISCOFINS->setVisible(FaltaPISCOFINS);
    preenche();
    // The height follows the groups shown; the window cannot be resized.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    adjustSize();
    setFixedHeight(sizeHint().height());
    showModal();
}

void TF_MsgRegraNaoLocalizada::cxButton1Click() { close(); }

} // namespace zelta
