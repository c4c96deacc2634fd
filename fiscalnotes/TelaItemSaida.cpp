#include "fiscalnotes/TelaItemSaida.h"

#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"

namespace zelta::tela_item_saida {

void pinta(QWidget* w, bool habilitado) {
    ui::applyLook(w, habilitado ? ui::Look::Editable : ui::Look::Disabled);
    w->setEnabled(habilitado);
}

Corpo montaCorpo(QWidget* janela, QVBoxLayout* cliente,
                 std::initializer_list<std::pair<const char*, const char*>> paginas, bool comRodape) {
    Corpo c;
    auto* corpo = new QWidget(janela);
    corpo->setObjectName(QStringLiteral("pnlItem"));
    auto* vertical = new QVBoxLayout(corpo);
    c.cabecalho = new QWidget(corpo);
    c.paginas = new ui::PageControl(QStringLiteral("PageControl1"), corpo);
    vertical->addWidget(c.cabecalho);
    vertical->addWidget(c.paginas, 1);
    if (comRodape) {
        c.rodape = new QWidget(corpo);
        vertical->addWidget(c.rodape);
    }
    for (const auto& [nome, titulo] : paginas)
        c.abas.append(c.paginas->addPage(QString::fromLatin1(nome), QString::fromUtf8(titulo)));
    cliente->addWidget(corpo, 1);
    return c;
}

Grades::Grades(db::DataSource* ds, std::initializer_list<QWidget*> areas) : ds_(ds), areas_(areas) {
    for (QWidget* a : areas_) grades_.append(new QGridLayout(a));
}

ui::DBEdit* Grades::edit(const char* nome, const char* campo, const char* rotulo, int area, int linha, int coluna,
                         bool editavel) {
    QWidget* dono = areas_.at(area);
    auto* e = new ui::DBEdit(QString::fromLatin1(nome), dono);
    e->setDataSource(ds_);
    e->setDataField(QString::fromLatin1(campo));
    e->setFixedWidth(100);
    ultimoRotulo_ = new QLabel(QString::fromUtf8(rotulo), dono);
    grades_.at(area)->addWidget(ultimoRotulo_, linha, coluna * 3);
    grades_.at(area)->addWidget(e, linha, coluna * 3 + 1);
    if (!editavel) pinta(e, false);
    rotulos_.insert(e, ultimoRotulo_);
    return e;
}

ui::DBText* Grades::texto(const char* nome, const char* campo, int area, int linha, int coluna, int largura) {
    auto* t = new ui::DBText(QString::fromLatin1(nome), areas_.at(area));
    t->setDataSource(ds_);
    t->setDataField(QString::fromLatin1(campo));
    grades_.at(area)->addWidget(t, linha, coluna, 1, largura);
    return t;
}

ui::SpeedButton* Grades::busca(const char* nome, int area, int linha, int coluna) {
    auto* b = new ui::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), areas_.at(area),
                                  QStringLiteral("Pesquisar (F3)"));
    b->setMaximumWidth(26);
    grades_.at(area)->addWidget(b, linha, coluna);
    return b;
}

ui::DBRadioGroup* Grades::pauta(const char* nome, const char* campo, int area, int linha, int coluna,
                                bool habilitado) {
    auto* r = new ui::DBRadioGroup(QString::fromLatin1(nome), QStringLiteral("Base ICMS calculada com Pauta"),
                                   areas_.at(area));
    r->setDataSource(ds_);
    r->setDataField(QString::fromLatin1(campo));
    r->setItems({QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("1"), QStringLiteral("3")});
    r->setEnabled(habilitado);
    r->setMaximumHeight(70);
    grades_.at(area)->addWidget(r, linha, coluna, 1, 4);
    return r;
}

void Grades::estica() {
    for (QGridLayout* g : grades_) {
        g->setColumnStretch(g->columnCount(), 1);
        g->setRowStretch(g->rowCount(), 1);
    }
}

void ControlesTela::registra(tributacao_item_saida::Controle c, std::initializer_list<QWidget*> widgets) {
    controles_[static_cast<int>(c)] = QList<QWidget*>(widgets);
}

void ControlesTela::habilita(tributacao_item_saida::Controle c, bool on) {
    using tributacao_item_saida::Controle;
    if (c == Controle::AbaDifal) {
        abaDifal_->setEnabled(on);
        abaDifal_->setTabVisible(on);
        return;
    }
    if (c == Controle::PainelMonofasica) {
        if (painelMonofasica_) painelMonofasica_->setVisible(on);
        return;
    }
    for (QWidget* w : controles_.value(static_cast<int>(c))) pinta(w, on);
}

bool ControlesTela::habilitado(tributacao_item_saida::Controle c) const {
    using tributacao_item_saida::Controle;
    if (c == Controle::AbaDifal) return abaDifal_->tabVisible();
    if (c == Controle::PainelMonofasica) return painelMonofasica_ && !painelMonofasica_->isHidden();
    const QList<QWidget*> l = controles_.value(static_cast<int>(c));
    return !l.isEmpty() && l.first()->isEnabled();
}

void ControlesTela::legendasIcms(bool monofasica) {
    if (legendaAliquota_) legendaAliquota_->setText(monofasica ? QStringLiteral("Valor ad rem") : QStringLiteral("Aliq."));
    if (legendaUnidade_) legendaUnidade_->setText(monofasica ? QString() : QStringLiteral("%"));
    if (legendaBase_)
        legendaBase_->setText(monofasica ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo"));
    if (legendaValor_) legendaValor_->setText(monofasica ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto"));
}

void ligaF3(QObject* dono, std::initializer_list<std::pair<QWidget*, ui::SpeedButton*>> buscas) {
    for (const auto& [edit, botao] : buscas) {
        ui::SpeedButton* b = botao;
        ui::bindKeyDown(edit, dono, [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) ui::performClick(b);
        });
    }
}

} // namespace zelta::tela_item_saida
