#include "layouts/certframe/U_Impressao_Guia_Transito_Avulso_Pelorra.h"

#include "frame/U_Texto.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "layouts/LayoutKit.h"
#include "platform/core/Decimal.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

namespace {

using Dialogo = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
constexpr int T = 15;
constexpr int kLargura = 120;

// Where the boxed part is printed: the series' "3" and the copies' columns
// and the date line's font.
struct Variante {
    int colunaTres, colunaVias;
    print::Fontes fonteData;
};
constexpr Variante kComestivelNaPagina{60, 89, print::comp17};
constexpr Variante kComestivelNoFim{53, 89, print::normal};
constexpr Variante kOutrosNaPagina{53, 89, print::normal};
constexpr Variante kOutrosDepoisItens{53, 104, print::normal};
constexpr Variante kOutrosNoFim{53, 104, print::comp17};

QString numero(const core::Decimal& valor, const char* mascara, int largura) {
    return AlinhaDireita(Picture(QString::fromLatin1(mascara), valor.toVariant()), largura);
}

// Blanks and control characters off both ends.
QString aparado(const QString& texto) {
    qsizetype i = 0, f = texto.size();
    while (i < f && (texto[i].isSpace() || texto[i].unicode() < 32)) ++i;
    while (f > i && (texto[f - 1].isSpace() || texto[f - 1].unicode() < 32)) --f;
    return texto.mid(i, f - i);
}

class GuiaPelorra {
public:
    explicit GuiaPelorra(Dialogo& d) : d_(d), r_(d.RDprint1), q_(d.Q_Relatorio) {}

    void imprime() {
        // The dialog gives the guide 136 columns at 20 cpi; the form's widest
        // places need more: a notes piece or the line of x from column 8
        // and the date line's year at 143, both condensed (wider than a
        // column at 20 cpi). Without them the year and the pieces' ends are lost.
        const Posicao extremos[] = {{0, 8, u'"' + QString(kLargura, u'x') + u'"', {}, print::comp17},
                                    {40, 143, QStringLiteral("\"yy\""), {}, print::comp17}};
        r_.TamanhoQteColunas = std::max(r_.TamanhoQteColunas, ColunasNecessarias(0, {extremos}, r_.FonteTamanhoPadrao));
        comestivel_ = ComestivelNotaAvulsa() == 1;
        N_ = comestivel_ ? 13 : 17;
        texto_ = aparado(d_.Memo1->toPlainText());
        nl_ = LinhasNotasPelorra(texto_.size());
        b_ = nl_ > 0 || texto_.isEmpty() ? T + (comestivel_ ? 12 : 16) - nl_ : T;
        q_.first();
        consignatario_ = q_.fieldByName("CONSIGNATARIO").asString();
        embarcador_ = q_.fieldByName("EMBARCADOR").asString();
        R_ = T;
        int j = 0;
        bool notasImpressas = false;
        while (!q_.eof()) {
            ++j;
            if (R_ - T == N_) novaPagina(comestivel_ ? kComestivelNaPagina : kOutrosNaPagina);
            item();
            // The first page's body ends with the notes right after the item that leaves their rows free.
            if (comestivel_ && nl_ > 0 && j == 13 - nl_) {
                QStringList pecas = pecasNotas();
                while (!pecas.isEmpty() && R_ > b_ && R_ < T + 13) nota(pecas.takeFirst());
                notasImpressas = true;
            }
        }
        if (comestivel_)
            fimComestivel(notasImpressas, j == 13 - nl_);
        else
            fimOutros();
    }

private:
    QStringList pecasNotas() const {
        QStringList pecas;
        for (QString resto = texto_; !resto.isEmpty(); resto.remove(0, kLargura))
            pecas << DialogoCertificado::RemoveChar(resto.left(kLargura).trimmed());
        return pecas;
    }

    void item() {
        const auto imp = [this](int coluna, const QString& t) { r_.ImpF(R_, coluna, t, print::comp17); };
        const core::Decimal peso = core::Decimal::fromVariant(q_.fieldByName("PESO").value());
        const core::Decimal quantidade = core::Decimal::fromVariant(q_.fieldByName("QUANTIDADE").value());
        imp(7, q_.fieldByName("CODIGO_PRODUTO_SIF").asString());
        imp(20, q_.fieldByName("DESCRICAO").asString());
        imp(80, numero(peso, "#,##0.000", 15));
        imp(101, numero(quantidade, "#,##0.00", 10));
        imp(122, q_.fieldByName("NATUREZA_VOLUME").asString());
        peso_ = peso_ + peso;
        quantidade_ = quantidade_ + quantidade;
        q_.next();
        ++R_;
        d_.VerificaDiversos(q_.fieldByName("CONSIGNATARIO").asString(), q_.fieldByName("DESTINO").asString());
    }

    void nota(const QString& peca) { r_.ImpF(R_++, 8, peca, print::comp17); }
    void riscoX(int coluna) { r_.ImpF(R_++, coluna, QString(kLargura, u'x'), print::comp17); }

    void novaPagina(const Variante& v) {
        quadro(v);
        R_ = T;
        r_.Novapagina();
        peso_ = quantidade_ = core::Decimal(0);
    }

    // Edible: the notes again after the last item (unless they just closed
    // the first page's body), on to the last body row; notes not printed yet
    // go on to a further page. One line of x below them while the row is
    // among the first 12 and not past b.
    void fimComestivel(bool notasImpressas, bool acabamDeSair) {
        if (!acabamDeSair)
            for (const QString& peca : pecasNotas()) {
                if (R_ >= T + 13) {
                    if (notasImpressas) break;
                    novaPagina(kComestivelNaPagina);
                }
                nota(peca);
            }
        if (R_ < T + 12 && R_ <= b_) riscoX(7);
        quadro(kComestivelNoFim);
    }

    // Other goods: the last page's free rows are those the block does not
    // share (up to T + 11): struck out with x, the notes at their foot; notes
    // that find no room below the last item go to a further page. Notes
    // without a band of their own follow the last item.
    void fimOutros() {
        const QStringList pecas = pecasNotas();
        const int ultima = T + 11;
        if (nl_ == 0 && !pecas.isEmpty()) {
            for (const QString& peca : pecas) {
                if (R_ > ultima) novaPagina(kOutrosDepoisItens);
                nota(peca);
            }
        } else {
            if (!pecas.isEmpty() && R_ > ultima + 1 - nl_) novaPagina(kOutrosDepoisItens);
            while (R_ <= ultima - nl_) riscoX(8);
            for (const QString& peca : pecas) nota(peca);
        }
        quadro(kOutrosNoFim);
    }

    // The boxed part, rows 27 to 40, with the page's own totals.
    void quadro(const Variante& v) {
        const auto imp = [this](int l, int c, const QString& t, print::Fontes f = print::comp17) {
            if (!t.isEmpty()) r_.ImpF(l, c, t, f);
        };
        // The data's texts stop at the paper's edge; numbers and dates fit it.
        const auto livre = [this, &imp](int l, int c, const QString& t) {
            imp(l, c, CabeAteBorda(r_, c, t, print::comp17));
        };
        const auto coluna = [this](const char* nome) { return q_.fieldByName(nome).asString(); };
        imp(27, 26, coluna("NOTAS"));
        if (d_.edSerie->text() == QStringLiteral("1"))
            imp(27, v.colunaTres, QStringLiteral("3"));
        else
            imp(27, 53, d_.edSerie->text());
        imp(27, 80, numero(peso_, "#,##0.000", 15));
        imp(27, 101, numero(quantidade_, "#,##0.00", 10));
        if (d_.edGrau1->text() != QStringLiteral("0")) imp(27, 116, d_.edGrau1->text() + u' ' + d_.edGrau2->text());
        imp(29, 40, coluna("PONTO_EMBARQUE"));
        livre(29, 104, coluna("REMETENTE"));
        imp(30, 40, coluna("MARCA"));
        livre(30, 104, consignatario_);
        imp(31, 40, QStringLiteral("SIF - ") + coluna("SIF"));
        livre(31, 104, embarcador_);
        imp(32, 40, d_.edMeioTransporte->text().isEmpty() ? QStringLiteral("ROD: ") + d_.edPlaca->text()
                                                         : d_.edMeioTransporte->text());
        livre(32, 104, coluna("DESTINO"));
        const QTime hora = d_.ZozazoDateTimeEdit3->time();
        if (hora != QTime(0, 0)) imp(33, 40, hora.toString(QStringLiteral("HH:mm:ss")));
        livre(33, 104, d_.edNumeroLacre->text());
        imp(34, v.colunaVias, Picture(QStringLiteral("00"), d_.edVias->value()));
        const QDate hoje = QDate::currentDate();
        imp(40, 49, AlinhaDireita(coluna("PONTO_EMBARQUE"), 30), v.fonteData);
        imp(40, 99, hoje.toString(QStringLiteral("dd")), v.fonteData);
        imp(40, 113, MesExtenso(hoje.month()), v.fonteData);
        imp(40, 143, hoje.toString(QStringLiteral("yy")), v.fonteData);
    }

    Dialogo& d_;
    print::RDprint& r_;
    db::DataSet& q_;
    bool comestivel_ = false;
    int N_ = 0, R_ = T, nl_ = 0, b_ = T;
    QString texto_, consignatario_, embarcador_;
    core::Decimal peso_{0}, quantidade_{0};
};

} // namespace

int LinhasNotasPelorra(qsizetype comprimento) {
    if (comprimento <= 1 || comprimento > 960) return 0;
    return int((comprimento + kLargura - 1) / kLargura);
}

void ImprimeGuiaTransitoAvulsoPelorra(DialogoAvulso* forma) { GuiaPelorra(**forma).imprime(); }

} // namespace zelta::layouts
