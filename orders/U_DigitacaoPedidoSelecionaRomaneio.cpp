#include "orders/U_DigitacaoPedidoSelecionaRomaneio.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "orders/U_Adiciona_Pedido_Romaneio.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace zelta {

namespace {

const char* const kSqlEquipe =
    "SELECT /*PRG# 0274*/ DISTINCT R.SEQUENCIAL_ROMANEIO \"Romaneio\", R.DATA \"Data\", EV.DESCRICAO \"Equipe de Venda\"\n"
    "  FROM ZELTA_VEN.ROMANEIO R, ZELTA_VEN.PEDIDO P, ZELTA_VEN.EQUIPE_VENDA EV, ZELTA_VEN.EQUIPE_VENDA_USUARIO EVU\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
    "   AND EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA\n"
    "   AND EVU.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA\n"
    "   AND EVU.USERNAME = R.USUARIO_VISTO\n"
    "   AND R.NUMERO_LACRE IS NULL\n"
    "   AND TRUNC(R.DATA) >= TRUNC(SYSDATE) - 90";

const char* const kSqlRegiao =
    "SELECT /*PRG# 0274*/ DISTINCT R.SEQUENCIAL_ROMANEIO \"Romaneio\", R.DATA \"Data\", RV.NOME \"Região de Venda\"\n"
    "  FROM ZELTA_VEN.ROMANEIO R, ZELTA_FIN.REGIAO_VENDA RV, ZELTA_FIN.REGIAO_USUARIO RU\n"
    " WHERE RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
    "   AND RU.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
    "   AND RU.USUARIO = R.USUARIO_VISTO\n"
    "   AND R.NUMERO_LACRE IS NULL\n"
    "   AND TRUNC(R.DATA) >= TRUNC(SYSDATE) - 90";

} // namespace

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(TF_AdicionaPedidoRomaneio* janela)
    : TF_Single_Form5(janela), janela_(janela) {
    setObjectName(QStringLiteral("F_DigitacaoPedidoSelecionaRomaneio"));
    setCaption(QStringLiteral("Selecione o Romaneio"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Romaneio"), this));
    NumEdit1 = new QLineEdit(this);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    // A load number: digits only, at most ten.
    NumEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,13}")), NumEdit1));
    linha->addWidget(NumEdit1, 1);
    SpeedButton1 = new ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("..."), this,
                                       QStringLiteral("Pesquisa os romaneios"));
    linha->addWidget(SpeedButton1);
    ClientLayout()->addLayout(linha);
    ClientLayout()->addStretch(1);
    B_Sair->setText(QStringLiteral("&Ok"));
    SpeedButton3 = AdicionaBotao(QStringLiteral("SpeedButton3"), QStringLiteral("&Cancel"));
    ui::setTag(B_Sair, 1);
    ui::setTag(SpeedButton3, 2);
    ToolBar1->arrangeByTag();
    ui::bindClick(SpeedButton1, this, [this](QObject*) { SpeedButton1Click(); });
    ui::bindClick(SpeedButton3, this, [this](QObject*) { SpeedButton3Click(); });
    ui::connect(NumEdit1, &QLineEdit::returnPressed, this, [this] { B_SairClick(this); });
    resize(380, 140);
    fireCreate();
}

QString TF_DigitacaoPedidoSelecionaRomaneio::SqlCandidatos() const {
    return QString::fromUtf8(vFiltroDigitacaoPedido == u"R" ? kSqlRegiao : kSqlEquipe);
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click() {
    NumEdit1->setFocus();
    if (!F_PesquisaGlobal5) throw Exception(QStringLiteral("Operação ainda não disponível nesta versão do sistema."));
    const QVariant v = F_PesquisaGlobal5->Open(SqlCandidatos(), 1, 2, 3, pgWordSearch, QString());
    if (!v.isNull() && v.isValid()) NumEdit1->setText(QString::number(v.toDouble(), 'f', 0));
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick(QObject*) {
    bool ok = false;
    const double numero = QString(NumEdit1->text()).remove(u'.').toDouble(&ok);
    db::Query q(DataBaseName());
    if (ok) q.open(SqlCandidatos() + QStringLiteral("\n   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                   {{QStringLiteral("SEQUENCIAL_ROMANEIO"), numero}});
    if (!ok || q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Romaneio não encontrado."), ui::mtInformation, ui::mbOK);
        throw Abort();
    }
    janela_->sequencial_romaneio = QString::number(numero, 'f', 0);
    janela_->existe_romaneio = true;
    cancela = false;
    close();
}

void TF_DigitacaoPedidoSelecionaRomaneio::Sair1Click(QObject*) { SpeedButton3Click(); }

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click() {
    cancela = true;
    close();
}

} // namespace zelta
