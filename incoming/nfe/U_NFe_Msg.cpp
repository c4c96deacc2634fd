#include "incoming/nfe/U_NFe_Msg.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zelta {

namespace {
constexpr int kAlturaSemDica = 233;
constexpr int kAlturaComDica = 370;
} // namespace

TF_NFe_Msg::TF_NFe_Msg(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_NFe_Msg"));
    setCaption(QStringLiteral("Atenção"));
    setCentered(true);
    setFixedWidth(540);
    auto* layout = new QVBoxLayout(this);
    Label_Arquivo = new QLabel(this);
    Label_Arquivo->setObjectName(QStringLiteral("Label_Arquivo"));
    Label_Arquivo->setWordWrap(true);
    Label_Arquivo->hide();
    layout->addWidget(Label_Arquivo);
    layout->addWidget(new QLabel(QStringLiteral("Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:"), this));
    Grid = new QTableWidget(0, 3, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setColumnWidth(0, 100);
    Grid->setColumnWidth(1, 60);
    Grid->setColumnWidth(2, 326);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setWordWrap(false);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Grid, 1);
    auto* botoes = new QHBoxLayout;
    BitBtn_Dica = new QPushButton(QStringLiteral("Dica >>"), this);
    BitBtn_Dica->setObjectName(QStringLiteral("BitBtn_Dica"));
    BitBtn_Ok = new QPushButton(QStringLiteral("OK"), this);
    BitBtn_Ok->setObjectName(QStringLiteral("BitBtn_Ok"));
    botoes->addWidget(BitBtn_Dica);
    botoes->addStretch();
    botoes->addWidget(BitBtn_Ok);
    layout->addLayout(botoes);
    Panel_Dica = new QWidget(this);
    Panel_Dica->setObjectName(QStringLiteral("Panel_Dica"));
    auto* dica = new QVBoxLayout(Panel_Dica);
    dica->setContentsMargins(0, 0, 0, 0);
    dica->addWidget(new QLabel(QStringLiteral("Dica"), Panel_Dica));
    Memo_Dica = new QPlainTextEdit(Panel_Dica);
    Memo_Dica->setReadOnly(true);
    Memo_Dica->setPlainText(QStringList{
        QStringLiteral("Possivelmente as notas acima não foram geradas por ausência de dados obrigatórios para a Nota Fiscal "),
        QStringLiteral("Eletrônica, por favor, verifique as seguintes situações:"),
        QString(),
        QStringLiteral("- No cadastro de Empresa/Cliente/Fornecedor, verifique se o campo CEP está relacionado a um CEP "),
        QStringLiteral("cadastrado no sistema;"),
        QString(),
        QStringLiteral("- No cadastro de CEP verifique se o campo Cidade está preenchido;"),
    }.join(u'\n'));
    dica->addWidget(Memo_Dica);
    layout->addWidget(Panel_Dica);
    connect(BitBtn_Ok, &QPushButton::clicked, this, [this] { BitBtn_OkClick(); });
    connect(BitBtn_Dica, &QPushButton::clicked, this, [this] { BitBtn_DicaClick(); });
    onShow = [this](QObject*) { FormShow(); };
    fireCreate();
}

void TF_NFe_Msg::informaArquivoGerado(const QString& texto) {
    Label_Arquivo->setText(QString(texto).replace(u'\r', u'\n'));
    Label_Arquivo->setVisible(!texto.isEmpty());
}

void TF_NFe_Msg::preencher_grid(const TMnota& mtx_nota, int mtx_linha) {
    const int linhas = std::min(mtx_linha, int(mtx_nota.size()));
    Grid->setRowCount(linhas);
    for (int i = 0; i < linhas; ++i)
        for (int coluna = 1; coluna <= 3; ++coluna)
            Grid->setItem(i, coluna - 1, new QTableWidgetItem(mtx_nota[size_t(i)].value(coluna)));
    // The note's number and series are read whole; the recipient takes the rest.
    for (int coluna : {0, 1}) {
        const int largura = Grid->columnWidth(coluna);
        Grid->resizeColumnToContents(coluna);
        Grid->setColumnWidth(coluna, std::max(largura, Grid->columnWidth(coluna)));
    }
}

void TF_NFe_Msg::FormShow() {
    BitBtn_Dica->setFocus();
    Panel_Dica->hide();
    setFixedHeight(kAlturaSemDica + alturaArquivo());
}

int TF_NFe_Msg::alturaArquivo() const {
    if (Label_Arquivo->isHidden()) return 0;
    return Label_Arquivo->heightForWidth(width() - 2 * layout()->contentsMargins().left()) + layout()->spacing();
}

void TF_NFe_Msg::BitBtn_OkClick() { close(); }

void TF_NFe_Msg::BitBtn_DicaClick() {
    const bool mostrar = Panel_Dica->isHidden();
    Panel_Dica->setVisible(mostrar);
    BitBtn_Dica->setText(mostrar ? QStringLiteral("Dica <<") : QStringLiteral("Dica >>"));
    setFixedHeight((mostrar ? kAlturaComDica : kAlturaSemDica) + alturaArquivo());
}

} // namespace zelta
